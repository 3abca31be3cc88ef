// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QVBoxLayout;
class Window;

// The client area of a frame that stacks a strip at the top, a client
// window filling the middle and a strip at the bottom. Any part may come
// later or be replaced; an empty middle keeps the strips at the edges.
// The owner receives WM_PAINT whenever the area is painted, and the area
// takes the keyboard focus.
class StripClient : public QWidget {
public:
    explicit StripClient(Window& owner, QWidget* parent = nullptr);

    void setTop(QWidget* strip);
    void setMiddle(QWidget* client);
    void setBottom(QWidget* strip);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Window& owner_;
    QVBoxLayout* layout_ = nullptr;
    QWidget* top_ = nullptr;
    QWidget* middle_ = nullptr;
    QWidget* bottom_ = nullptr;
};
