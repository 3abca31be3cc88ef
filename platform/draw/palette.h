// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

#include <QColor>
#include <QList>

// Turns colour indexes and line types into what Qt draws with.
class Palette {
public:
    static QColor color(ColorIndex index);
    // Dash pattern in units of the pen width; empty for solid lines.
    static QList<qreal> dashPattern(LineType type, double lineWidth);
};
