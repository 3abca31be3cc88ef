// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Texts are limited in characters (code points), never in UTF-16 units or
// bytes, so that a character outside the Basic Multilingual Plane counts
// as one and is never split.
class Characters {
public:
    // The first maximum characters of text; nothing for maximum <= 0.
    static QString cut(const QString& text, int maximum);
};
