// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

#include <cstdint>

// How the cycles are drawn, as one value from the options to every drawing of them (chart,
// page, legend): in colour, each cycle solid in its own colour, or in black and white, each in
// its own line type. A further choice of look belongs here, and its pens in CycleStyles.
struct CycleLook {
    enum class Mode : std::uint8_t { Colour, BlackAndWhite };
    // Which four colours in colour: the standard ones, or four that people with the common
    // red-green deficiencies can tell apart.
    enum class Colours : std::uint8_t { Standard, ColourBlindSafe };

    Mode mode = Mode::Colour;
    Colours colours = Colours::Standard;

    static constexpr CycleLook colour(Colours colours = Colours::Standard) {
        return {Mode::Colour, colours};
    }
    static constexpr CycleLook blackAndWhite() { return {Mode::BlackAndWhite}; }
    // A printer or file in colour, in these colours, or one without colour.
    static constexpr CycleLook forDevice(bool colourDevice, Colours colours = Colours::Standard) {
        return colourDevice ? colour(colours) : blackAndWhite();
    }

    bool inColour() const { return mode == Mode::Colour; }
    // Black and white is the page's look: it keeps its light colours on a
    // dark desktop too.
    bool keepsPageColors() const { return mode == Mode::BlackAndWhite; }
    // The background of the chart and of the floating windows.
    ColorIndex backgroundColor() const { return inColour() ? CLR_PALEGRAY : CLR_WHITE; }

    friend bool operator==(const CycleLook&, const CycleLook&) = default;
};
