// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/interpretation.h"

#include <gtest/gtest.h>

namespace {

using Phase = Interpretation::Phase;

// 15 and above is positive, -15 and below passive, and -14 to 14 changing. The value is read as a
// signed 16-bit number: 0x1000F keeps 0x000F = 15, and 0xFFFF is -1.
TEST(Interpretation, PhaseOfADayValue) {
    struct Case {
        int value;
        Phase phase;
    };
    const Case cases[] = {
        {15, Phase::Positive},     {14, Phase::Changing},      {0, Phase::Changing},
        {-14, Phase::Changing},    {-15, Phase::Passive},      {100, Phase::Positive},
        {-100, Phase::Passive},    {0x1000F, Phase::Positive}, // only the low 16 bits count
        {0xFFFF, Phase::Changing},                             // -1
    };
    for (const Case& c : cases)
        EXPECT_EQ(Interpretation::phaseOf(c.value), c.phase) << c.value;
}

// The paragraph number is 3 times the cycle index plus the phase's place in this order, so 0 to 11
// with no gaps; Emotional and Positive give 3 + 2 = 5.
TEST(Interpretation, ParagraphsRunPassiveChangingPositivePerCycle) {
    const Phase phases[] = {Phase::Passive, Phase::Changing, Phase::Positive};
    int expected = 0;
    for (CycleKind kind : allCycleKinds)
        for (Phase phase : phases)
            EXPECT_EQ(Interpretation::paragraphOf(kind, phase), expected++)
                << cycleIndex(kind) << " " << static_cast<int>(phase);
}

} // namespace
