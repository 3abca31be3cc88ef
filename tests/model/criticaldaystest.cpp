// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/criticaldays.h"

#include <gtest/gtest.h>

namespace {

// Checks which days count as critical for a cycle, first with chosen ages, then by counting over
// many periods, and last through the midday values behind the rule. A day is judged by its value
// at midday, half a day after its number, compared with the midday before.
constexpr DayNumber Birth = 35069; // 5 January 1996

struct CriticalCase {
    CycleKind kind;
    int age; // days after the day of birth
    bool critical;
};

class CriticalDayRule : public ::testing::TestWithParam<CriticalCase> {};

// Physical at age 11 stands at 11.5 days, half of 23, so the value is zero. Emotional at age 14
// goes from 13.5 to 14.5 days, past the zero at 14, so the sign changes.
TEST_P(CriticalDayRule, ZeroAtMiddayOrASignChangeSinceTheDayBefore) {
    const CriticalCase c = GetParam();
    EXPECT_EQ(CriticalDays::isCritical(c.kind, Birth + c.age, Birth), c.critical)
        << "cycle " << cycleIndex(c.kind) << ", age " << c.age;
}

// The odd periods reach zero at the middle of a day (half a period after birth: 11.5 and
// 16.5 days), up to rounding; the day after that is not critical again. The even periods
// change sign between two middays.
INSTANTIATE_TEST_SUITE_P(
    Cases, CriticalDayRule,
    ::testing::Values(
        CriticalCase{CycleKind::Physical, 0, true}, CriticalCase{CycleKind::Emotional, 0, true},
        CriticalCase{CycleKind::Intellectual, 0, true},
        CriticalCase{CycleKind::Intuitional, 0, true}, CriticalCase{CycleKind::Physical, 1, false},
        CriticalCase{CycleKind::Physical, 10, false}, CriticalCase{CycleKind::Physical, 11, true},
        CriticalCase{CycleKind::Physical, 12, false}, CriticalCase{CycleKind::Physical, 23, true},
        CriticalCase{CycleKind::Physical, -12, true}, CriticalCase{CycleKind::Physical, -11, false},
        CriticalCase{CycleKind::Emotional, 13, false}, CriticalCase{CycleKind::Emotional, 14, true},
        CriticalCase{CycleKind::Emotional, 15, false},
        CriticalCase{CycleKind::Intellectual, 16, true},
        CriticalCase{CycleKind::Intellectual, 17, false},
        CriticalCase{CycleKind::Intuitional, 18, false},
        CriticalCase{CycleKind::Intuitional, 19, true},
        CriticalCase{CycleKind::Intuitional, 38, true},
        CriticalCase{CycleKind::Intuitional, 20000 * 38, true}));

TEST(CriticalDays, TwoInEveryPeriod) {
    for (CycleKind kind : allCycleKinds) {
        const int period = cyclePeriod(kind);
        int count = 0;
        // The half-open range covers exactly 20 periods, two critical days in each. Including age
        // 10 * period would count one more, since that day is critical too.
        for (int age = -10 * period; age < 10 * period; ++age)
            count += CriticalDays::isCritical(kind, Birth + age, Birth) ? 1 : 0;
        EXPECT_EQ(count, 40) << "cycle " << cycleIndex(kind);
    }
}

TEST(CriticalDays, MiddayValueIsTheValueBeforeItIsCut) {
    // Age 9 at midday is 9.5 days, a quarter of 38, the top of the curve.
    EXPECT_NEAR(CriticalDays::middayValue(CycleKind::Intuitional, Birth + 9, Birth), 1.0, 1e-15);
    // Half a day into 23: sin(2π * 0.5 / 23) = 0.1361666, which a whole percent would cut to 13.
    EXPECT_NEAR(CriticalDays::middayValue(CycleKind::Physical, Birth, Birth), 0.1361666, 1e-7);
    EXPECT_NEAR(CriticalDays::middayValue(CycleKind::Physical, Birth + 11, Birth), 0.0, 1e-12);
}

} // namespace
