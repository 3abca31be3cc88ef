// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/criticaldaylist.h"

#include "model/criticaldays.h"

#include <gtest/gtest.h>

namespace {

const DayNumber Birth = Calendar::dayNumber({5, 1, 1996});

std::array<bool, 4> cyclesOf(DayNumber day, DayNumber birth) {
    std::array<bool, 4> cycles{};
    for (CycleKind kind : allCycleKinds)
        cycles[static_cast<std::size_t>(cycleIndex(kind))] =
            CriticalDays::isCritical(kind, day, birth);
    return cycles;
}

TEST(CriticalDayListTest, SortedByDayThenPositionSkippingPersonsWithoutBirth) {
    // Slot 2 has no date of birth; slots 1 and 3 share the same days.
    const std::vector<CriticalDay> days =
        CriticalDayList::find({Birth, std::nullopt, Birth + 5}, Birth, 60);
    ASSERT_FALSE(days.empty());
    int rule = 0; // what the one-cycle rule finds over the same days
    for (DayNumber day = Birth; day < Birth + 60; ++day)
        for (DayNumber birth : {Birth, Birth + 5})
            rule += cyclesOf(day, birth) != std::array<bool, 4>{} ? 1 : 0;
    EXPECT_EQ(static_cast<int>(days.size()), rule);
    for (std::size_t i = 0; i < days.size(); ++i) {
        EXPECT_NE(days[i].slot, 2);
        EXPECT_EQ(days[i].cycles, cyclesOf(days[i].day, days[i].slot == 1 ? Birth : Birth + 5));
        if (i > 0) {
            EXPECT_TRUE(days[i - 1].day < days[i].day ||
                        (days[i - 1].day == days[i].day && days[i - 1].slot < days[i].slot))
                << "row " << i;
        }
    }
    // The day of birth is the same for both slots: 1 before 3.
    EXPECT_EQ(days[0].day, Birth);
    EXPECT_EQ(days[0].cycleCount(), 4);
}

TEST(CriticalDayListTest, DoubleAndTripleDaysHoldEveryCycleOfTheDay) {
    // Half periods: physical 11.5, emotional 14, intellectual 16.5 days. 322 days is 28
    // physical and 23 emotional half periods; 10626 days adds the intellectual one.
    const std::vector<CriticalDay> days = CriticalDayList::find({Birth}, Birth + 322, 1);
    ASSERT_EQ(days.size(), 1U);
    EXPECT_EQ(days[0].cycles, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_EQ(days[0].cycleCount(), 2);
    const std::vector<CriticalDay> triple = CriticalDayList::find({Birth}, Birth + 10626, 1);
    ASSERT_EQ(triple.size(), 1U);
    EXPECT_EQ(triple[0].cycles, (std::array<bool, 4>{true, true, true, false}));
}

TEST(CriticalDayListTest, NothingForNoPersonsOrNoDays) {
    EXPECT_TRUE(CriticalDayList::find({}, Birth, 30).empty());
    EXPECT_TRUE(CriticalDayList::find({Birth}, Birth, 0).empty());
}

} // namespace
