// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/depressedborder.h"

#include "platform/draw/palette.h"

#include <QPainter>

void DepressedBorder::paint(QPainter& painter, const QRect& area, ColorIndex fill) {
    painter.fillRect(area, Palette::color(fill));
    painter.setPen(Palette::color(CLR_DARKGRAY));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    painter.setPen(Palette::color(CLR_WHITE));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}
