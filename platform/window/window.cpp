// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

namespace {

// Qt hands out a type number that no other registered event type has, so event() can tell a
// MessageEvent by its type alone and cast it.
const QEvent::Type MessageEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

// Holds the message by value until delivery. A pointer passed as a parameter is not kept alive by
// this and must still be valid when the message arrives.
class MessageEvent : public QEvent {
public:
    explicit MessageEvent(const Message& message) : QEvent(MessageEventType), message(message) {}
    Message message;
};

} // namespace

Window::Window(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags) {}

void Window::post(MessageId id, MessageParam param1, MessageParam param2) {
    // Qt's queue owns the event from here: it deletes it after delivery, or discards it if the
    // window is destroyed first.
    QCoreApplication::postEvent(this, new MessageEvent(Message{id, param1, param2}));
}

// Runs the handler on the caller's stack, ahead of messages still waiting in the queue.
MessageResult Window::send(MessageId id, MessageParam param1, MessageParam param2) {
    return dispatch(Message{id, param1, param2});
}

Point Window::toWindowPoint(const QPoint& widgetPoint, int height) {
    // Pixel rows count from 0, hence the 1: in a height of 100, widget y 0 is window y 99 and the
    // other way round. The same formula converts back.
    return Point{widgetPoint.x(), height - 1 - widgetPoint.y()};
}

QPoint Window::toWidgetPoint(const Point& windowPoint, int height) {
    return QPoint(windowPoint.x, height - 1 - windowPoint.y);
}

QRect Window::toWidgetRect(const Rect& rect, int height) {
    // A rectangle's top is an edge just past its last row, so no 1 is taken off. In a height of
    // 100, top 30 gives widget y 70, the row of window y 29.
    return QRect(rect.left, height - rect.top, rect.width(), rect.height());
}

Point Window::toWindowPoint(const QPoint& widgetPoint) const {
    return toWindowPoint(widgetPoint, height());
}

QPoint Window::toWidgetPoint(const Point& windowPoint) const {
    return toWidgetPoint(windowPoint, height());
}

QRect Window::toWidgetRect(const Rect& rect) const {
    return toWidgetRect(rect, height());
}

MessageResult Window::dispatch(const Message& message) {
    return defaultHandling(message);
}

MessageResult Window::defaultHandling(const Message& message) {
    // By default closing only hides the window; the object lives on and can be shown again.
    if (message.id == WM_CLOSE)
        hide();
    return 0;
}

bool Window::event(QEvent* event) {
    if (event->type() == MessageEventType) {
        dispatch(static_cast<MessageEvent*>(event)->message);
        return true;
    }
    return QWidget::event(event);
}

void Window::mousePressEvent(QMouseEvent* event) {
    const Point p = toWindowPoint(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        send(WM_BUTTON1DOWN, p.x, p.y);
    else if (event->button() == Qt::RightButton)
        rightButtonDown_ = true;
    // The base handler ignores the event, so Qt may offer it to the parent widget as well.
    QWidget::mousePressEvent(event);
}

void Window::mouseReleaseEvent(QMouseEvent* event) {
    // A click needs a press and a release in the same window. Qt sends the release to the widget
    // that got the press even if the pointer has left it, so the position is checked, and the flag
    // is cleared either way.
    if (event->button() == Qt::RightButton && rightButtonDown_) {
        rightButtonDown_ = false;
        if (rect().contains(event->position().toPoint())) {
            const Point p = toWindowPoint(event->position().toPoint());
            send(WM_BUTTON2CLICK, p.x, p.y);
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void Window::mouseMoveEvent(QMouseEvent* event) {
    const Point p = toWindowPoint(event->position().toPoint());
    // Without mouse tracking Qt reports moves only while a button is held.
    send(WM_MOUSEMOVE, p.x, p.y);
    QWidget::mouseMoveEvent(event);
}

void Window::closeEvent(QCloseEvent* event) {
    // The window's own close handling decides what closing means; the
    // window system only asks.
    event->ignore();
    send(WM_CLOSE);
}
