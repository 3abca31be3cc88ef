// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

#include <QString>
#include <QWidget>
#include <map>

class QAbstractButton;
class QPixmap;
class Window;

// A strip of bitmap push buttons with a depressed border. A click posts
// WM_COMMAND with the button's command to the owner; the buttons never take
// the keyboard focus. Button places count from the strip's lower left
// corner, y up.
class ToolbarStrip : public QWidget {
public:
    ToolbarStrip(Window& owner, int height, ColorIndex color, QWidget* parent = nullptr);

    void addButton(int command, int x, int y, int cx, int cy, const QPixmap& bitmap);
    QAbstractButton* button(int command) const;
    // The tooltip and what a screen reader says of a button.
    void setButtonTexts(int command, const QString& toolTip, const QString& accessibleName,
                        const QString& accessibleDescription);

    // The strip's lower left corner in desktop coordinates.
    Point desktopOrigin() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Placed {
        QAbstractButton* widget = nullptr;
        int x = 0;
        int y = 0;
        int cy = 0;
    };

    void place(const Placed& button);

    Window& owner_;
    ColorIndex color_;
    std::map<int, Placed> buttons_;
};
