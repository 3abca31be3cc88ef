// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/groupframe.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// The caption's distance from the frame's left edge, and the gap the
// frame's top line leaves on either side of the caption.
constexpr int CaptionIndent = 6;
constexpr int CaptionGap = 3;

} // namespace

GroupFrame::GroupFrame(const QString& title, QWidget* parent) : QWidget(parent), title_(title) {
    setAccessibleName(title);
}

void GroupFrame::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    update();
}

QRect GroupFrame::captionRect() const {
    if (title_.isEmpty())
        return QRect();
    const QFontMetricsF metrics(font());
    // Rounded up, so that the letters never get cut for a fraction.
    const int text = static_cast<int>(std::ceil(metrics.horizontalAdvance(title_))) + 1;
    const int width = std::min(text, std::max(0, this->width() - 2 * (Inset + CaptionIndent)));
    return QRect(Inset + CaptionIndent, Inset, width, QFontMetrics(font()).height());
}

QRect GroupFrame::frameRect() const {
    const int top = Inset + QFontMetrics(font()).height() / 2;
    return QRect(QPoint(Inset, top), QPoint(width() - 1 - Inset, height() - 1 - Inset));
}

void GroupFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = frameRect();
    const QRect caption = captionRect();
    // An etched line: dark, with a light one beside it.
    const auto lines = [&](const QColor& color, int offset) {
        painter.setPen(color);
        const QRect r = frame.translated(offset, offset).adjusted(0, 0, -1, -1);
        if (caption.isEmpty()) {
            painter.drawLine(r.topLeft(), r.topRight());
        } else {
            painter.drawLine(r.topLeft(), QPoint(caption.left() - CaptionGap, r.top()));
            painter.drawLine(QPoint(caption.right() + CaptionGap, r.top()), r.topRight());
        }
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomRight(), r.bottomLeft());
        painter.drawLine(r.bottomLeft(), r.topLeft());
    };
    lines(palette().color(QPalette::Mid), 0);
    lines(palette().color(QPalette::Light), 1);
    if (!caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         QFontMetrics(font()).elidedText(title_, Qt::ElideRight, caption.width()));
    }
}
