// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

#include <QColor>
#include <QList>

class QPalette;

// The colours a colour index stands for: the light ones of the page, or
// the dark variant for windows on a dark desktop. The drawing sequences
// are the same in both; only what the indexes mean changes.
enum class ColorScheme { Light, Dark };

// Turns colour indexes and line types into what Qt draws with.
class Palette {
public:
    static QColor color(ColorIndex index, ColorScheme scheme = ColorScheme::Light);
    // Dash pattern in units of the pen width; empty for solid lines.
    static QList<qreal> dashPattern(LineType type, double lineWidth);

    // A desktop palette is dark when its window colour is darker than its
    // text, by relative luminance.
    static bool isDark(const QPalette& palette);
    static ColorScheme schemeOf(const QPalette& palette);
    // Relative luminance and contrast ratio as the web's accessibility
    // guidelines (WCAG 2.1) define them.
    static double relativeLuminance(const QColor& color);
    static double contrastRatio(const QColor& a, const QColor& b);
};
