// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/palette.h"

#include <QRect>

class QPainter;

// The look of the strips at the edges of a frame: a flat area with a
// one-unit depressed border, dark at the top and left, white below and at
// the right.
class DepressedBorder {
public:
    static void paint(QPainter& painter, const QRect& area, ColorIndex fill,
                      ColorScheme scheme = ColorScheme::Light);
};
