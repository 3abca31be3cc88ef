// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cyclelook.h"
#include "model/cycles.h"
#include "platform/draw/graphics.h"

#include <array>

// Which cycles the chart draws, whether it draws in colour and in which
// colours, and whether each band carries its person's name.
struct DisplayOptions {
    bool showPhysical = true;
    bool showEmotional = true;
    bool showIntellectual = true;
    bool showIntuitional = true;
    bool inColor = true;
    bool showNames = false;
    bool safeColours = false; // the colour-blind safe colours

    bool shows(CycleKind kind) const;
    void setShows(CycleKind kind, bool on);
    // How the cycles are drawn on screen and in an export.
    CycleLook cycleLook() const {
        return inColor ? CycleLook::colour(safeColours ? CycleLook::Colours::ColourBlindSafe
                                                       : CycleLook::Colours::Standard)
                       : CycleLook::blackAndWhite();
    }
    // The background of the chart and the floating windows in this look.
    ColorIndex backgroundColor() const { return cycleLook().backgroundColor(); }
};

// The switch of each cycle, in cycle order.
inline constexpr std::array<bool DisplayOptions::*, 4> cycleSwitches = {
    &DisplayOptions::showPhysical, &DisplayOptions::showEmotional,
    &DisplayOptions::showIntellectual, &DisplayOptions::showIntuitional};

inline bool DisplayOptions::shows(CycleKind kind) const {
    return this->*cycleSwitches[cycleIndex(kind)];
}

inline void DisplayOptions::setShows(CycleKind kind, bool on) {
    this->*cycleSwitches[cycleIndex(kind)] = on;
}
