// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/palette.h"

QColor Palette::color(ColorIndex index) {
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
    default:
        return QColor(0, 0, 0);
    }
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
