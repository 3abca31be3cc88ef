// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cycles.h"

#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the four cycles as sine curves that start at zero on the day of birth, and the percentage
// by which two persons' cycles agree, given the days between their births. The order of the kinds
// matters because cycleIndex must match the position in allCycleKinds.
TEST(CyclesTest, KindsComeInTheirFixedOrderWithTheirPeriods) {
    EXPECT_EQ(allCycleKinds[0], CycleKind::Physical);
    EXPECT_EQ(allCycleKinds[1], CycleKind::Emotional);
    EXPECT_EQ(allCycleKinds[2], CycleKind::Intellectual);
    EXPECT_EQ(allCycleKinds[3], CycleKind::Intuitional);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(cycleIndex(allCycleKinds[i]), i);
    EXPECT_EQ(cyclePeriod(CycleKind::Physical), 23);
    EXPECT_EQ(cyclePeriod(CycleKind::Emotional), 28);
    EXPECT_EQ(cyclePeriod(CycleKind::Intellectual), 33);
    EXPECT_EQ(cyclePeriod(CycleKind::Intuitional), 38);
}

TEST(CyclesTest, ValueStartsAtZeroRisingAndFollowsThePeriod) {
    const double birth = 22465;
    for (CycleKind kind : allCycleKinds) {
        SCOPED_TRACE(cyclePeriod(kind));
        // Kept as a double so that the quarters are not cut: 23 / 4 is 5.75 days here, not 5.
        const double period = cyclePeriod(kind);
        EXPECT_NEAR(cycleValue(kind, birth, birth), 0.0, 1e-12);
        EXPECT_GT(cycleValue(kind, birth + 0.5, birth), 0.0);
        EXPECT_NEAR(cycleValue(kind, birth + period / 4, birth), 1.0, 1e-12);
        EXPECT_NEAR(cycleValue(kind, birth + period / 2, birth), 0.0, 1e-12);
        EXPECT_NEAR(cycleValue(kind, birth + period * 3 / 4, birth), -1.0, 1e-12);
        // Seven whole periods later the curve must repeat; the tolerance is wider because rounding
        // grows with the distance from birth.
        EXPECT_NEAR(cycleValue(kind, birth + 7 * period + 1.25, birth),
                    cycleValue(kind, birth + 1.25, birth), 1e-9);
        // Before birth the curve simply continues.
        EXPECT_LT(cycleValue(kind, birth - 0.5, birth), 0.0);
    }
}

struct Distance {
    std::int32_t days;
    std::array<int, 4> percents; // physical, emotional, intellectual, intuitional
};

// For 14 days and period 23 the remainder 14 is nearer to the next period, so it folds to 9, and
// 100 - 78 = 22. Half a period apart gives 0, as 14 days do for 28.
const std::vector<Distance> distances = {
    {0, {100, 100, 100, 100}}, {1, {92, 93, 94, 95}},        {14, {22, 0, 16, 27}},
    {365, {74, 93, 88, 21}},   {23 * 28, {100, 100, 3, 90}}, {11, {5, 22, 34, 43}},
    {19, {66, 36, 16, 0}},
};

TEST(PairPercent, FoldsTheDistanceOntoHalfAPeriod) {
    const std::array<int, 4> periods{23, 28, 33, 38};
    for (const Distance& d : distances)
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::to_string(d.days) + " days, period " + std::to_string(periods[k]));
            EXPECT_EQ(pairPercent(d.days, periods[k]), d.percents[k]);
        }
}

// After folding, no distance exceeds half a period, so r covers them all. For r = 14 and period 33
// the integer form gives 28033 / 330 = 84, hence 16.
TEST(PairPercent, FloatingAndIntegerFormulasAgree) {
    for (int period : {23, 28, 33, 38})
        for (int r = 0; r <= period / 2; ++r)
            EXPECT_EQ(pairPercent(r, period), 100 - (2000 * r + period) / (10 * period));
}

} // namespace
