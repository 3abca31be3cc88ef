// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/characters.h"

// Walks by characters but counts UTF-16 units: for "a", a surrogate pair and "b", a maximum of 2
// keeps 1 + 2 = 3 units. A lone surrogate counts as one character.
QString Characters::cut(const QString& text, int maximum) {
    qsizetype units = 0;
    for (int characters = 0; characters < maximum && units < text.size(); ++characters) {
        const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size() &&
                          text.at(units + 1).isLowSurrogate();
        units += pair ? 2 : 1;
    }
    return text.left(units);
}
