// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/chartrange.h"

#include <gtest/gtest.h>

namespace {

// Checks how a chart's first and current day are filled in when one or both are not given. Today
// is passed in as a fixed number, so the results do not depend on the clock.
constexpr DayNumber Today = 45000;

// The inputs follow the argument order of resolve, current before first, while the expected values
// have first before current.
struct RangeCase {
    const char* what;
    int days;
    std::optional<DayNumber> current, first;
    DayNumber expectedFirst, expectedCurrent;
};

class ChartRangeResolve : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ChartRangeResolve, FollowsTheStartRules) {
    const RangeCase c = GetParam();
    const ChartRange range = ChartRange::resolve(c.days, c.current, c.first, Today);
    EXPECT_EQ(range.firstDay, c.expectedFirst) << c.what;
    EXPECT_EQ(range.currentDay, c.expectedCurrent) << c.what;
}

// The quarter is an integer division: 31 / 4 = 7, 90 / 4 = 22, 7 / 4 = 1. With current day 3 and
// 31 days, 3 - 7 = -4 is raised to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChartRangeResolve,
    ::testing::Values(
        RangeCase{"neither day: today, a quarter before it", 31, {}, {}, Today - 7, Today},
        RangeCase{"the quarter of 90 days", 90, {}, {}, Today - 22, Today},
        RangeCase{"the quarter of 7 days", 7, {}, {}, Today - 1, Today},
        RangeCase{"current only", 40, 1000, {}, 990, 1000},
        RangeCase{"first only", 40, {}, 1000, 1000, 1010},
        RangeCase{"both kept, current outside the range", 31, 5000, 1000, 1000, 5000},
        RangeCase{"first raised to day 1", 31, 3, {}, 1, 3},
        RangeCase{"current on day 1", 90, 1, {}, 1, 1}));

} // namespace
