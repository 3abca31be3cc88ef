/*
 * Paints a child window, either for a Qt paint event or into a presentation space handed in by a
 * caller. Both ways go through paintInto(), so the background is filled first and a subclass's
 * draw() lands on top of it. Requests to repaint go through invalidateRect(), which tells the
 * observer before it asks Qt for the update.
 */
#include "platform/clientwindow.h"

#include "platform/painterpresentationspace.h"

#include <QPaintEvent>
#include <QPainter>

ClientWindow::ClientWindow(QWidget* parent) : Window(parent) {
    setMouseTracking(true);
    // Qt then skips its own erasing, which relies on paintInto() filling the whole window.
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
    paintInto(space);
}
