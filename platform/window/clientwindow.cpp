// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/clientwindow.h"

#include "platform/draw/painterpresentationspace.h"
#include "platform/draw/palette.h"
#include "platform/window/accessibility.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

// Turns Qt's paint and tooltip events into calls that work in window coordinates. A paint event
// wraps the painter in a presentation space, and paintInto() fills the background before the
// overridable draw() adds the content. Repaint requests go through invalidateRect(), which tells
// the observer first and then queues Qt's update.
ClientWindow::ClientWindow(QWidget* parent) : Window(parent) {
    Accessibility::install();
    setMouseTracking(true);
    // Qt no longer clears the window before a paint, so the fill in paintInto() must cover all of
    // it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientWindow::setBackgroundColor(ColorIndex color) {
    backgroundColor_ = color;
}

void ClientWindow::invalidateRect(const Rect& rect) {
    if (invalidationObserver_)
        invalidationObserver_(rect);
    update(toWidgetRect(rect));
}

void ClientWindow::invalidateAll() {
    invalidateRect(Rect{0, 0, width(), height()});
}

void ClientWindow::setInvalidationObserver(std::function<void(const Rect&)> observer) {
    invalidationObserver_ = std::move(observer);
}

void ClientWindow::paintInto(PresentationSpace& space) {
    space.fillRect(Rect{0, 0, space.width(), space.height()}, backgroundColor_);
    draw(space);
}

void ClientWindow::draw(PresentationSpace&) {}

void ClientWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    PainterPresentationSpace space(painter, width(), height());
    space.setBaseFont(font());
    if (!keepsPageColors())
        space.setColorScheme(Palette::schemeOf(palette()));
    // A click repaints two day columns; the drawing skips what lies beside them.
    std::vector<std::pair<int, int>> spans;
    for (const QRect& rect : event->region()) {
        // QRect::right() is the last pixel inside, so in a window 200 wide a full-width piece runs
        // from 0 to 199. One such piece drops the spans gathered so far.
        if (rect.left() <= 0 && rect.right() >= width() - 1) {
            spans.clear();
            break;
        }
        // The end is exclusive: left 10 and width 5 give the span 10 to 15.
        spans.emplace_back(rect.left(), rect.left() + rect.width());
    }
    space.setRepaintSpans(std::move(spans));
    paintInto(space);
}

void ClientWindow::accessibleItemsChanged() {
    // Without an active accessibility client no events are built.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent reorder(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
    QAccessibleEvent description(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
}

ClientWindow::ToolTip ClientWindow::toolTipAt(const Point&) const {
    return {};
}

bool ClientWindow::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return Window::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const ToolTip tip = toolTipAt(toWindowPoint(help->pos()));
    if (tip.text.isEmpty()) {
        QToolTip::hideText();
        // Left ignored, the event can still be offered to the parent widget.
        event->ignore();
        return true;
    }
    // As rich text, so that a name never reads as markup and the lines
    // stay lines.
    const QString html = QStringLiteral("<p style='white-space:pre'>") +
                         tip.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")) +
                         QStringLiteral("</p>");
    // The position is global, while the area is in this widget's coordinates; the tip hides once
    // the pointer leaves it.
    QToolTip::showText(help->globalPos(), html, this, toWidgetRect(tip.area));
    return true;
}
