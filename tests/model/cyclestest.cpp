#include "model/cycles.h"

#include <gtest/gtest.h>

namespace {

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
        const double period = cyclePeriod(kind);
        EXPECT_NEAR(cycleValue(kind, birth, birth), 0.0, 1e-12);
        EXPECT_GT(cycleValue(kind, birth + 0.5, birth), 0.0);
        EXPECT_NEAR(cycleValue(kind, birth + period / 4, birth), 1.0, 1e-12);
        EXPECT_NEAR(cycleValue(kind, birth + period / 2, birth), 0.0, 1e-12);
        EXPECT_NEAR(cycleValue(kind, birth + period * 3 / 4, birth), -1.0, 1e-12);
        EXPECT_NEAR(cycleValue(kind, birth + 7 * period + 1.25, birth),
                    cycleValue(kind, birth + 1.25, birth), 1e-9);
        // Before birth the curve simply continues.
        EXPECT_LT(cycleValue(kind, birth - 0.5, birth), 0.0);
    }
}

} // namespace
