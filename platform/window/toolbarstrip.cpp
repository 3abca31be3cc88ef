// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/toolbarstrip.h"

#include "platform/draw/depressedborder.h"
#include "platform/draw/palette.h"
#include "platform/window/framewindow.h"
#include "platform/window/window.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

// Puts push buttons at fixed places in a strip and turns their clicks into messages to the owner.
// addButton stores each button with its place under its command, and button finds it there. The
// places are kept in y-up coordinates and place converts them for Qt; as that depends on the
// strip's height, every resize places all buttons again.
ToolbarStrip::ToolbarStrip(Window& owner, int height, ColorIndex color, QWidget* parent)
    : QWidget(parent), owner_(owner), color_(color) {
    setFixedHeight(height);
}

void ToolbarStrip::addButton(int command, int x, int y, int cx, int cy, const QPixmap& bitmap) {
    // The strip is the parent, so Qt deletes the button with it and the map holds plain pointers.
    auto* widget = new QPushButton(this);
    widget->setIcon(QIcon(bitmap));
    widget->setIconSize(bitmap.size());
    widget->setFocusPolicy(Qt::NoFocus);
    widget->setFixedSize(cx, cy);
    // Posting lets the click handler return before the owner acts on the command.
    connect(widget, &QPushButton::clicked, this,
            [this, command] { owner_.post(WM_COMMAND, command, CMDSRC_PUSHBUTTON); });
    const Placed placed{widget, x, y, cy};
    buttons_[command] = placed;
    place(placed);
}

QAbstractButton* ToolbarStrip::button(int command) const {
    const auto found = buttons_.find(command);
    return found == buttons_.end() ? nullptr : found->second.widget;
}

void ToolbarStrip::setButtonTexts(int command, const QString& toolTip,
                                  const QString& accessibleName,
                                  const QString& accessibleDescription) {
    QAbstractButton* widget = button(command);
    if (!widget)
        return;
    widget->setToolTip(toolTip);
    widget->setAccessibleName(accessibleName);
    widget->setAccessibleDescription(accessibleDescription);
}

Point ToolbarStrip::desktopOrigin() const {
    // Window point (0, 0) is the lowest pixel row: in a strip 40 high it is widget y 39.
    const QPoint corner = mapToGlobal(Window::toWidgetPoint(Point{0, 0}, height()));
    return Point{corner.x(), DesktopCoordinates::toDesktopY(corner.y(), 1)};
}

// In a strip 40 high, a button with y 4 and cy 24 has its top edge at 28 and so lands at widget y
// 12.
void ToolbarStrip::place(const Placed& button) {
    // Only the top left corner matters to Qt; the width does not.
    button.widget->move(
        Window::toWidgetRect(Rect{button.x, button.y, button.x, button.y + button.cy}, height())
            .topLeft());
}

void ToolbarStrip::resizeEvent(QResizeEvent*) {
    for (const auto& [command, button] : buttons_)
        place(button);
}

void ToolbarStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DepressedBorder::paint(painter, rect(), color_, Palette::schemeOf(palette()));
}
