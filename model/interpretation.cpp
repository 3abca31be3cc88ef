// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/interpretation.h"

#include <cstdint>

// Sorts a day value into a phase, 14 still being Changing and 15 Positive, and numbers the
// paragraph for it.
Interpretation::Phase Interpretation::phaseOf(int value) {
    const int v = static_cast<std::int16_t>(value);
    if (v >= -ChangingLimit && v <= ChangingLimit)
        return Phase::Changing;
    return v > 0 ? Phase::Positive : Phase::Passive;
}

// Adding 1 lifts Passive's -1 to 0: cycle index 2 in Positive gives 3 * 2 + 1 + 1 = 8.
int Interpretation::paragraphOf(CycleKind kind, Phase phase) {
    return ParagraphsPerCycle * cycleIndex(kind) + 1 + static_cast<int>(phase);
}
