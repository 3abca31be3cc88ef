// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cycles.h"

// How a cycle's day value is read in words: its phase, and which of the
// cycle's paragraphs says so.
class Interpretation {
public:
    enum class Phase { Passive = -1, Changing = 0, Positive = 1 };

    // A value within this distance of 0 counts as a change of phase.
    static constexpr int ChangingLimit = 14;
    // Each cycle has one paragraph per phase.
    static constexpr int ParagraphsPerCycle = 3;

    // Phase of a day value in percent; only its low 16 bits count.
    static Phase phaseOf(int value);
    // The paragraph of a cycle in a phase, counted from the physical
    // cycle's passive one: cycles in their order, each passive, changing,
    // positive.
    static int paragraphOf(CycleKind kind, Phase phase);
};
