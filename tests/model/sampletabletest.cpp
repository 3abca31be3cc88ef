// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sampletable.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Checks a table that holds the four cycle curves of the persons in the chart's slots, sampled at
// half-day steps from the chart's first day. Sample 2d is the start of day d and sample 2d + 1 its
// midday, from which the day's percentage is taken. A slot is filled by compute, or by refill when
// its inputs have changed, and moveSlot copies it to another slot. The snapshots put a slot's four
// curves in one vector, so that tests can compare it before and after.
class SampleTableTest : public ::testing::Test {
protected:
    std::vector<double> snapshot(int slot) const {
        std::vector<double> values;
        for (CycleKind kind : allCycleKinds) {
            const double* samples = table->samplesOf(kind, slot);
            values.insert(values.end(), samples, samples + SampleTable::Samples);
        }
        return values;
    }

    // The table is large; keep it off the stack.
    std::unique_ptr<SampleTable> table = std::make_unique<SampleTable>();
};

// Indexes are half days: 14 is 7 days, a quarter of 28; 19 is 9.5 days, a quarter of 38; 23 and 33
// are half of their own periods.
TEST_F(SampleTableTest, BirthOnTheFirstDayGivesTheQuarterAndHalfPeriods) {
    const DayNumber first = 36584;
    table->compute(3, first, first);
    for (CycleKind kind : allCycleKinds)
        EXPECT_EQ(table->sample(kind, 3, 0), 0.0);
    EXPECT_NEAR(table->sample(CycleKind::Emotional, 3, 14), 1.0, 1e-12);
    EXPECT_NEAR(table->sample(CycleKind::Intuitional, 3, 19), 1.0, 1e-12);
    EXPECT_NEAR(table->sample(CycleKind::Physical, 3, 23), 0.0, 1e-12);
    EXPECT_NEAR(table->sample(CycleKind::Intellectual, 3, 33), 0.0, 1e-12);
}

// The birth is 5 days after the first day, so its midday is sample 11, half a day into the cycles:
// sin(2π * 0.5 / 23) = 0.136 gives 13.
TEST_F(SampleTableTest, DayOfBirthInPercent) {
    const DayNumber birth = 22465;
    table->compute(1, birth - 5, birth);
    EXPECT_EQ(table->dayValuePercent(CycleKind::Physical, 1, birth - 5, birth), 13);
    EXPECT_EQ(table->dayValuePercent(CycleKind::Emotional, 1, birth - 5, birth), 11);
    EXPECT_EQ(table->dayValuePercent(CycleKind::Intellectual, 1, birth - 5, birth), 9);
    EXPECT_EQ(table->dayValuePercent(CycleKind::Intuitional, 1, birth - 5, birth), 8);
}

// Cutting toward zero keeps both signs alike: -0.999 gives -99, not -100, and a small negative
// value gives 0.
TEST(SampleTablePercentTest, CutsTowardZero) {
    EXPECT_EQ(SampleTable::percent(-0.999), -99);
    EXPECT_EQ(SampleTable::percent(0.999), 99);
    EXPECT_EQ(SampleTable::percent(1.0), 100);
    EXPECT_EQ(SampleTable::percent(-1.0), -100);
    EXPECT_EQ(SampleTable::percent(-0.0099), 0);
    EXPECT_EQ(SampleTable::percent(0.135), 13);
}

TEST_F(SampleTableTest, SamplesAreHalfDaysFromTheFirstDayAndMatchTheCycleValue) {
    const DayNumber birth = 22465;
    const DayNumber first = 45457;
    table->compute(9, first, birth);
    for (CycleKind kind : allCycleKinds) {
        const double* samples = table->samplesOf(kind, 9);
        for (int i = 0; i < SampleTable::Samples; ++i) {
            ASSERT_EQ(samples[i], table->sample(kind, 9, i));
            ASSERT_NEAR(samples[i], cycleValue(kind, first + i / 2.0, birth), 1e-9) << i;
        }
        // The middle of the last of 90 days.
        EXPECT_EQ(table->dayValuePercent(kind, 9, first, first + 89),
                  SampleTable::percent(samples[179]));
    }
}

// Born 10 days after the first day, the person has the rising zero at sample 20. The midday of the
// day before is sample 19 and must already be negative.
TEST_F(SampleTableTest, BirthAfterTheFirstDayContinuesTheCurves) {
    const DayNumber first = 40000;
    table->compute(2, first, first + 10);
    for (CycleKind kind : allCycleKinds) {
        SCOPED_TRACE(cyclePeriod(kind));
        EXPECT_EQ(table->sample(kind, 2, 20), 0.0);
        EXPECT_LT(table->sample(kind, 2, 19), 0.0);
        EXPECT_GT(table->sample(kind, 2, 21), 0.0);
        EXPECT_NEAR(table->sample(kind, 2, 0), cycleValue(kind, first, first + 10), 1e-9);
        EXPECT_LT(table->dayValuePercent(kind, 2, first, first + 9), 0);
    }
}

TEST_F(SampleTableTest, RefillingOneSlotLeavesTheOthers) {
    const DayNumber first = 45000;
    // Births 997 days apart give the slots different curves, so a write to the wrong slot changes
    // its snapshot.
    for (int slot = 1; slot <= ChartSlots; ++slot)
        table->compute(slot, first, 20000 + 997 * slot);
    std::vector<std::vector<double>> before;
    for (int slot = 1; slot <= ChartSlots; ++slot)
        before.push_back(snapshot(slot));

    table->compute(5, first, 30001);

    for (int slot = 1; slot <= ChartSlots; ++slot) {
        if (slot == 5)
            EXPECT_NE(snapshot(slot), before[slot - 1]);
        else
            EXPECT_EQ(snapshot(slot), before[slot - 1]) << slot;
    }
}

// A refill with the inputs the slot was filled from keeps the samples; any
// other first day or birth day, or more days, gives exactly what a compute
// gives for those days.
TEST_F(SampleTableTest, RefillsOnlyWhenTheInputsChanged) {
    // Always computed in full, as the reference for what refill leaves in the other table.
    const auto fresh = std::make_unique<SampleTable>();
    struct Case {
        DayNumber first, birth;
        int days;
        bool keeps;
    };
    // The order matters, because a row finds the slot as the rows before left it. After 90 days, a
    // request for 7 is covered; after a refill for 31, a request for 32 is not.
    const Case cases[] = {
        {45000, 20000, 90, false}, // never filled
        {45000, 20000, 90, true},  {45000, 20000, 7, true},   {45001, 20000, 31, false},
        {45001, 20000, 31, true},  {45001, 20000, 32, false}, {45001, 20000, 90, false},
        {45001, 19999, 90, false}, {45000, 20000, 90, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " " << c.birth << " " << c.days);
        // Has to be asked before refill, which makes the answer true in any case.
        EXPECT_EQ(table->holds(4, c.first, c.birth, c.days), c.keeps);
        table->refill(4, c.first, c.birth, c.days);
        fresh->compute(4, c.first, c.birth);
        EXPECT_TRUE(table->holds(4, c.first, c.birth, c.days));
        // n days need 2n + 1 samples, both ends included: 63 for 31 days. Samples beyond that are
        // not compared, since a refill answers only for the days asked for.
        const int count = 2 * c.days + 1;
        for (CycleKind kind : allCycleKinds)
            EXPECT_TRUE(std::equal(table->samplesOf(kind, 4), table->samplesOf(kind, 4) + count,
                                   fresh->samplesOf(kind, 4)));
    }
    // A moved person's samples stay valid in the new slot.
    table->moveSlot(4, 8);
    // The move must take along the record of first day and birth, or the new slot would be filled
    // again needlessly. Slot 3 was never filled, so it holds nothing even for the same days.
    EXPECT_TRUE(table->holds(8, 45000, 20000));
    EXPECT_FALSE(table->holds(3, 45000, 20000));
}

TEST_F(SampleTableTest, MovingASlotCopiesAllFourKindsOnly) {
    const DayNumber first = 45000;
    for (int slot = 1; slot <= ChartSlots; ++slot)
        table->compute(slot, first, 20000 + 997 * slot);
    const std::vector<double> moved = snapshot(7);
    const std::vector<double> neighbour = snapshot(3);

    table->moveSlot(7, 2);

    EXPECT_EQ(snapshot(2), moved);
    // The source keeps its samples: a move copies and does not clear.
    EXPECT_EQ(snapshot(7), moved);
    EXPECT_EQ(snapshot(3), neighbour);
}

} // namespace
