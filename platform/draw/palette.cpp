// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/palette.h"

#include <QPalette>
#include <algorithm>
#include <cmath>

namespace {

// On the dark background the cycle colours are lighter, so that each
// curve keeps 3:1 against the background and the current day's column,
// and the texts drawn in red, blue and black keep 4.5:1.
QColor darkColor(ColorIndex index) {
    switch (index) {
    case CLR_WHITE:
        return QColor(62, 62, 62);
    case CLR_BLACK:
        return QColor(230, 230, 230);
    case CLR_BLUE:
        return QColor(125, 175, 255);
    case CLR_RED:
        return QColor(255, 140, 130);
    case CLR_YELLOW:
        return QColor(240, 220, 60);
    case CLR_DARKGRAY:
        return QColor(20, 20, 20);
    case CLR_DARKGREEN:
        return QColor(80, 200, 80);
    case CLR_PALEGRAY:
        return QColor(40, 40, 40);
    // The colour-blind safe set keeps its hues; vermilion and bluish green
    // lighter, and sky blue from the same set for its blue.
    case CLR_VERMILION:
        return QColor(0xF0, 0x7F, 0x3A);
    case CLR_BLUISHGREEN:
        return QColor(0x2E, 0xC2, 0x95);
    case CLR_ORANGE:
        return QColor(0xE6, 0x9F, 0x00);
    case CLR_SAFEBLUE:
        return QColor(0x56, 0xB4, 0xE9);
    default:
        return QColor(230, 230, 230);
    }
}

double linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

} // namespace

QColor Palette::color(ColorIndex index, ColorScheme scheme) {
    if (scheme == ColorScheme::Dark)
        return darkColor(index);
    switch (index) {
    case CLR_WHITE:
        return QColor(255, 255, 255);
    case CLR_BLACK:
        return QColor(0, 0, 0);
    case CLR_BLUE:
        return QColor(0, 0, 255);
    case CLR_RED:
        return QColor(255, 0, 0);
    case CLR_YELLOW:
        return QColor(255, 255, 0);
    case CLR_DARKGRAY:
        return QColor(128, 128, 128);
    case CLR_DARKGREEN:
        return QColor(0, 128, 0);
    case CLR_PALEGRAY:
        return QColor(204, 204, 204);
    case CLR_VERMILION:
        return QColor(0xD5, 0x5E, 0x00);
    case CLR_BLUISHGREEN:
        return QColor(0x00, 0x9E, 0x73);
    case CLR_ORANGE:
        return QColor(0xE6, 0x9F, 0x00);
    case CLR_SAFEBLUE:
        return QColor(0x00, 0x72, 0xB2);
    default:
        return QColor(0, 0, 0);
    }
}

bool Palette::isDark(const QPalette& palette) {
    return relativeLuminance(palette.color(QPalette::Window)) <
           relativeLuminance(palette.color(QPalette::WindowText));
}

ColorScheme Palette::schemeOf(const QPalette& palette) {
    return isDark(palette) ? ColorScheme::Dark : ColorScheme::Light;
}

double Palette::relativeLuminance(const QColor& color) {
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

double Palette::contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QList<qreal> Palette::dashPattern(LineType type, double lineWidth) {
    // Qt scales dash patterns by the pen width; thick lines would otherwise
    // turn dots into long dashes, so keep the gaps visible but the marks
    // in proportion at every width.
    const qreal scale = lineWidth > 2.0 ? 2.0 / lineWidth : 1.0;
    QList<qreal> pattern;
    switch (type) {
    case LINETYPE_DOT:
        pattern = {1.5, 2.5};
        break;
    case LINETYPE_SHORTDASH:
        pattern = {5, 3};
        break;
    case LINETYPE_DASHDOUBLEDOT:
        pattern = {8, 2.5, 1.5, 2.5, 1.5, 2.5};
        break;
    default:
        return {};
    }
    for (qreal& v : pattern)
        v *= scale;
    return pattern;
}
