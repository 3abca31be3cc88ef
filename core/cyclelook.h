// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

#include <cstdint>

// How the cycles are drawn, as one value from the options to every drawing of them (chart,
// page, legend): in colour, each cycle solid in its own colour, or in black and white, each in
// its own line type. A further choice of look belongs here, and its pens in CycleStyles.
struct CycleLook {
    enum class Mode : std::uint8_t { Colour, BlackAndWhite };

    Mode mode = Mode::Colour;

    static constexpr CycleLook colour() { return {Mode::Colour}; }
    static constexpr CycleLook blackAndWhite() { return {Mode::BlackAndWhite}; }
    // A printer or file in colour, or one without colour.
    static constexpr CycleLook forDevice(bool colourDevice) {
        return colourDevice ? colour() : blackAndWhite();
    }

    bool inColour() const { return mode == Mode::Colour; }
    // Black and white is the page's look: it keeps its light colours on a
    // dark desktop too.
    bool keepsPageColors() const { return mode == Mode::BlackAndWhite; }
    // The background of the chart and of the floating windows.
    ColorIndex backgroundColor() const { return inColour() ? CLR_PALEGRAY : CLR_WHITE; }

    friend bool operator==(const CycleLook&, const CycleLook&) = default;
};
