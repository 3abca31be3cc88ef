// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/depressedborder.h"

#include "platform/draw/palette.h"

#include <QPainter>

// Fills the area first and then draws the edges over it, with every colour looked up in Palette
// for the given scheme.
void DepressedBorder::paint(QPainter& painter, const QRect& area, ColorIndex fill,
                            ColorScheme scheme) {
    painter.fillRect(area, Palette::color(fill, scheme));
    painter.setPen(Palette::color(CLR_DARKGRAY, scheme));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    // Drawn last, so white takes the lower-left and upper-right corners.
    painter.setPen(Palette::color(CLR_WHITE, scheme));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}
