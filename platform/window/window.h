// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"
#include "platform/window/message.h"

#include <QWidget>

// Base of every window of the program: a Qt widget that receives messages
// through one table per class. Post queues a message (delivered later, in
// order); send calls the handler at once.
class Window : public QWidget {
public:
    explicit Window(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

    void post(MessageId id, MessageParam param1 = 0, MessageParam param2 = 0);
    MessageResult send(MessageId id, MessageParam param1 = 0, MessageParam param2 = 0);

    // Conversions between Qt's widget coordinates (y down) and the
    // program's window coordinates (origin lower left, y up).
    Point toWindowPoint(const QPoint& widgetPoint) const;
    QPoint toWidgetPoint(const Point& windowPoint) const;
    QRect toWidgetRect(const Rect& rect) const;
    // The same for any widget of that height, the one place of the flip.
    static Point toWindowPoint(const QPoint& widgetPoint, int height);
    static QPoint toWidgetPoint(const Point& windowPoint, int height);
    static QRect toWidgetRect(const Rect& rect, int height);

protected:
    // Called for every message; a class with a table looks the number up
    // there and passes what it does not handle to defaultHandling.
    virtual MessageResult dispatch(const Message& message);
    // What the window system does with a message nobody handles.
    virtual MessageResult defaultHandling(const Message& message);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool rightButtonDown_ = false;
};
