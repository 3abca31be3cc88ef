// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/cyclestyle.h"

#include "core/textids.h"
#include "platform/draw/presentationspace.h"

#include <array>

namespace {

// Maps each cycle to its pen through one table indexed by cycleIndex, so the rows must keep that
// order. The look then decides which of a row's two colours and which line type apply.
const std::array<CycleStyle, 4> styles = {{
    {CLR_RED, CLR_VERMILION, LINETYPE_SHORTDASH, TextId::FirstCycleName + 0},
    {CLR_DARKGREEN, CLR_BLUISHGREEN, LINETYPE_DOT, TextId::FirstCycleName + 1},
    {CLR_YELLOW, CLR_ORANGE, LINETYPE_DASHDOUBLEDOT, TextId::FirstCycleName + 2},
    {CLR_BLUE, CLR_SAFEBLUE, LINETYPE_SOLID, TextId::FirstCycleName + 3},
}};

} // namespace

const CycleStyle& CycleStyles::of(CycleKind kind) {
    return styles[cycleIndex(kind)];
}

void CycleStyles::selectPen(PresentationSpace& space, CycleKind kind, const CycleLook& look) {
    if (look.inColour())
        space.setColor(color(kind, look));
    // Set in colour as well, since a dashed type from an earlier pen would otherwise stay in
    // force.
    space.setLineType(lineType(kind, look));
}

LineType CycleStyles::lineType(CycleKind kind, const CycleLook& look) {
    return look.inColour() ? LINETYPE_SOLID : of(kind).blackAndWhiteLineType;
}

// Does not ask whether the look is in colour; selectPen makes that check.
ColorIndex CycleStyles::color(CycleKind kind, const CycleLook& look) {
    return look.colours == CycleLook::Colours::ColourBlindSafe ? of(kind).colourBlindSafeColor
                                                               : of(kind).color;
}
