// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cyclelook.h"
#include "model/cycles.h"
#include "platform/draw/graphics.h"

class PresentationSpace;

// How one cycle's curve is drawn: its colour in colour mode, standard and
// colour-blind safe, its line type in black-and-white mode, and the text id
// of its name.
struct CycleStyle {
    ColorIndex color;
    ColorIndex colourBlindSafeColor;
    LineType blackAndWhiteLineType;
    int nameTextId;
};

// The one table of the four cycles' pens, shared by the chart, the
// print-out and the legend so that they always agree.
class CycleStyles {
public:
    static const CycleStyle& of(CycleKind kind);
    // Sets the cycle's pen in the look: its colour, drawn solid, in colour;
    // only its line type in black and white, so the colour in force stays.
    static void selectPen(PresentationSpace& space, CycleKind kind, const CycleLook& look);
    // The colour that selectPen sets in colour.
    static ColorIndex color(CycleKind kind, const CycleLook& look);
    // The line type that selectPen sets.
    static LineType lineType(CycleKind kind, const CycleLook& look);
};
