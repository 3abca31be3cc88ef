// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/screenarea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace {

// The start of a span of the given length moved into [low, low + room].
int clampStart(int start, int length, int low, int areaLength) {
    // The room is kept from going negative because std::clamp needs low <= highest. With low 0, an
    // area of 1000 and a length of 300, highest is 700, so a start of 900 becomes 700.
    const int highest = low + std::max(0, areaLength - length);
    return std::clamp(start, low, highest);
}

int wrapStart(int start, int length, int low, int areaLength) {
    // Counts the possible starts, at least one, so the modulo never divides by zero. An area of
    // 1000 and a length of 300 give 701: with low 0, start 700 stays and 750 wraps to 49.
    const int room = std::max(0, areaLength - length) + 1;
    // In C++ the remainder takes the sign of the dividend, so room is added and reduced again: an
    // offset of -1 with room 701 becomes 700.
    const int offset = ((start - low) % room + room) % room;
    return low + offset;
}

long long distanceSquared(const QRect& a, const QPoint& p) {
    // An axis on which the point lies within the rectangle adds nothing. QRect::right() is the
    // last column inside, not the one after it.
    const long long dx = p.x() < a.left() ? a.left() - p.x() : std::max(0, p.x() - a.right());
    const long long dy = p.y() < a.top() ? a.top() - p.y() : std::max(0, p.y() - a.bottom());
    return dx * dx + dy * dy;
}

} // namespace

QRect ScreenArea::fit(const QRect& frame, const QRect& area) {
    if (area.isEmpty())
        return frame;
    // Shrinking comes first, so the start is computed for a length that fits; a frame wider than
    // the area then starts at the area's left edge.
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    return QRect(clampStart(frame.x(), width, area.x(), area.width()),
                 clampStart(frame.y(), height, area.y(), area.height()), width, height);
}

QRect ScreenArea::wrap(const QRect& frame, const QRect& area) {
    if (area.isEmpty())
        return frame;
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    return QRect(wrapStart(frame.x(), width, area.x(), area.width()),
                 wrapStart(frame.y(), height, area.y(), area.height()), width, height);
}

QRect ScreenArea::availableFor(const QRect& frame) {
    const QScreen* best = nullptr;
    // With the strict comparison below, a screen that does not touch the frame is never picked
    // here, and of two equal overlaps the earlier screen wins.
    long long bestOverlap = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(frame);
        const long long area = overlap.isEmpty() ? 0LL : 1LL * overlap.width() * overlap.height();
        if (area > bestOverlap) {
            best = screen;
            bestOverlap = area;
        }
    }
    // Reached when the frame lies off every screen or is itself empty.
    if (!best) {
        long long nearest = std::numeric_limits<long long>::max();
        for (const QScreen* screen : QGuiApplication::screens()) {
            const long long d = distanceSquared(screen->geometry(), frame.center());
            if (d < nearest) {
                best = screen;
                nearest = d;
            }
        }
    }
    // The screen is chosen by its full geometry, but the result leaves out space reserved for
    // panels. The empty rectangle makes fit return its frame unchanged.
    return best ? best->availableGeometry() : QRect();
}

void ScreenArea::keepOnScreen(QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect fitted = fit(outer, availableFor(outer));
    if (fitted == outer)
        return;
    // QWidget::resize takes the size without the window frame, while move counts from the frame's
    // corner. An outer size of 820x640 around 800x600 gives an extra of 20x40 to take off.
    const QSize extra = outer.size() - window.geometry().size();
    if (fitted.size() != outer.size())
        window.resize(fitted.size() - extra);
    window.move(fitted.topLeft());
}
