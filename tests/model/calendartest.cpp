// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/calendar.h"

#include <gtest/gtest.h>
#include <ostream>

// Checks the conversion between calendar dates and day numbers, where 1 January 1900 is day 1, and
// the rules built on it: leap years, weekdays, validity, two-digit years, today and date text. A
// table pins known pairs in both directions, then a walk over eight centuries checks the days
// between. Day 0 is the exception, since it converts back to the empty date. The stream operator
// makes failures readable as year-month-day; it stands outside the unnamed namespace because
// googletest finds it by argument-dependent lookup, which would not search there.
static std::ostream& operator<<(std::ostream& out, const CalendarDate& date) {
    return out << date.year << '-' << date.month << '-' << date.day;
}

namespace {

struct DayNumberCase {
    CalendarDate date;
    DayNumber number;
};

// The rows sit around the leap-day edges. 1900 has no 29 February, so 1 March is 31 + 28 + 1 = 60;
// 2000 and 1600 have one, and 2100 goes straight from 73108 to 73109.
const DayNumberCase dayNumberCases[] = {
    {{1, 1, 1900}, 1},
    {{28, 2, 1900}, 59},
    {{1, 3, 1900}, 60},
    {{31, 12, 1900}, 365},
    {{1, 1, 1901}, 366},
    {{28, 2, 2000}, 36583},
    {{29, 2, 2000}, 36584},
    {{1, 3, 2000}, 36585},
    {{4, 7, 1961}, 22465},
    {{15, 6, 2024}, 45457},
    {{28, 2, 2100}, 73108},
    {{1, 3, 2100}, 73109},
    {{31, 12, 9999}, 2958464},
    // Before 1900 the count runs on backward.
    {{30, 12, 1899}, -1},
    {{1, 1, 1899}, -364},
    {{1, 3, 1600}, -109512},
    {{29, 2, 1600}, -109513},
    {{1, 1, 1583}, -115781},
};

TEST(CalendarTest, DayNumbersOfKnownDatesAndBack) {
    for (const DayNumberCase& c : dayNumberCases) {
        SCOPED_TRACE(::testing::Message() << c.date);
        EXPECT_EQ(Calendar::dayNumber(c.date), c.number);
        EXPECT_EQ(Calendar::date(c.number), c.date);
    }
}

// Day 0 is the one number that does not convert back: 31 December 1899 gives 0, but 0 gives the
// empty date, so 0 can stand for "no date".
TEST(CalendarTest, DayZeroIsTheEmptyDateAlthoughThe31December1899ConvertsToIt) {
    EXPECT_TRUE(Calendar::date(0).isEmpty());
    EXPECT_EQ(Calendar::date(0), CalendarDate{});
    EXPECT_EQ(Calendar::dayNumber({31, 12, 1899}), 0);
    EXPECT_FALSE((CalendarDate{31, 12, 1899}).isEmpty());
}

TEST(CalendarTest, EveryDayFrom1583To2400FollowsThePreviousOneAndConvertsBack) {
    // Starts one day before the first valid date, so the first increment lands on 1 January 1583,
    // day -115781.
    DayNumber expected = Calendar::dayNumber({31, 12, 1582});
    for (int year = 1583; year <= 2400; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= Calendar::daysInMonth(month, year); ++day) {
                ++expected;
                const CalendarDate date{static_cast<std::uint16_t>(day),
                                        static_cast<std::uint16_t>(month),
                                        static_cast<std::uint16_t>(year)};
                const DayNumber n = Calendar::dayNumber(date);
                // ASSERT stops at the first wrong day; with EXPECT one slip would be reported
                // again for the rest of nearly 300,000 days.
                ASSERT_EQ(n, expected) << date;
                // Day 0, reached at 31 December 1899, would come back as the empty date.
                if (n != 0) {
                    ASSERT_EQ(Calendar::date(n), date) << n;
                }
            }
        }
    }
    // Catches a December 2400 that daysInMonth cut short, which no later day in the loop would
    // reveal.
    EXPECT_EQ(expected, Calendar::dayNumber({31, 12, 2400}));
}

TEST(CalendarTest, LastValidDateConvertsBack) {
    const CalendarDate last{31, 12, 32767};
    const DayNumber n = Calendar::dayNumber(last);
    EXPECT_EQ(Calendar::date(n), last);
    // The conversion itself does not stop at the last valid year: the year field still holds
    // 32768. The extra parentheses keep the macro from splitting its arguments at the commas in
    // the braces.
    EXPECT_EQ(Calendar::date(n + 1), (CalendarDate{1, 1, 32768}));
}

TEST(CalendarTest, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(Calendar::isLeapYear(2000));
    EXPECT_TRUE(Calendar::isLeapYear(1600));
    EXPECT_TRUE(Calendar::isLeapYear(2024));
    EXPECT_FALSE(Calendar::isLeapYear(1900));
    EXPECT_FALSE(Calendar::isLeapYear(2100));
    EXPECT_FALSE(Calendar::isLeapYear(2023));
    EXPECT_EQ(Calendar::daysInMonth(2, 2000), 29);
    EXPECT_EQ(Calendar::daysInMonth(2, 1900), 28);
    EXPECT_EQ(Calendar::daysInMonth(4, 2000), 30);
    EXPECT_EQ(Calendar::daysInMonth(12, 2000), 31);
    // Month 13 has no days, so a loop up to daysInMonth simply does not run for it.
    EXPECT_EQ(Calendar::daysInMonth(13, 2000), 0);
}

// Monday is 0 and Sunday 6. Day 1 is a Monday, so the weekday is (number - 1) modulo 7, with a
// remainder that must not go negative: day -1 gives -2, which has to become 5, where the plain %
// of C++ would leave -2.
TEST(CalendarTest, Weekdays) {
    struct Case {
        DayNumber number;
        int weekday;
        const char* what;
    };
    const Case cases[] = {
        {1, 0, "1 January 1900, a Monday"},         {7, 6, "7 January 1900, a Sunday"},
        {8, 0, "8 January 1900, a Monday"},         {45457, 5, "15 June 2024, a Saturday"},
        {0, 6, "31 December 1899, a Sunday"},       {-1, 5, "30 December 1899, a Saturday"},
        {-6, 0, "25 December 1899, a Monday"},      {-7, 6, "24 December 1899, a Sunday"},
        {-115781, 5, "1 January 1583, a Saturday"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Calendar::weekday(c.number), c.weekday) << c.what;
}

TEST(CalendarTest, Validity) {
    // Signed fields let the rows spell out negative input; -1 turns into 65535 in the unsigned
    // date field and must be refused there.
    struct Case {
        std::int16_t day, month, year;
        bool valid;
    };
    const Case cases[] = {
        {1, 1, 1583, true},   {31, 12, 1582, false},
        {29, 2, 1900, false}, {29, 2, 2100, false},
        {29, 2, 2000, true},  {29, 2, 1600, true},
        {29, 2, 2024, true},  {30, 2, 2000, false},
        {28, 2, 1900, true},  {31, 4, 2000, false},
        {30, 4, 2000, true},  {31, 12, 32767, true},
        {0, 1, 2000, false},  {-1, 1, 2000, false},
        {1, 0, 2000, false},  {1, 13, 2000, false},
        {1, -1, 2000, false}, {0, 0, 0, false},
        {32, 1, 2000, false}, {1, 1, static_cast<std::int16_t>(40000), false},
    };
    for (const Case& c : cases) {
        // Each number kept in 16 bits as a field keeps it.
        const CalendarDate date{static_cast<std::uint16_t>(c.day),
                                static_cast<std::uint16_t>(c.month),
                                static_cast<std::uint16_t>(c.year)};
        EXPECT_EQ(Calendar::isValidDate(date), c.valid) << c.year << '-' << c.month << '-' << c.day;
    }
}

// Only 0 to 99 are moved into the 1900s; from 100 on the year is taken as written.
TEST(CalendarTest, TwoDigitYears) {
    EXPECT_EQ(Calendar::expandTwoDigitYear(0), 1900);
    EXPECT_EQ(Calendar::expandTwoDigitYear(5), 1905);
    EXPECT_EQ(Calendar::expandTwoDigitYear(99), 1999);
    EXPECT_EQ(Calendar::expandTwoDigitYear(100), 100);
    EXPECT_EQ(Calendar::expandTwoDigitYear(1961), 1961);
}

TEST(CalendarTest, TodayCanBeSetByTestsAndOtherwiseComesFromTheClock) {
    Calendar::setTodayForTesting(CalendarDate{29, 2, 2000});
    EXPECT_EQ(Calendar::today(), (CalendarDate{29, 2, 2000}));

    // Clears the override, which outlives a single call; left set, it would hand 29 February 2000
    // to later tests in the same process.
    Calendar::setTodayForTesting(std::nullopt);
    const CalendarDate today = Calendar::today();
    EXPECT_TRUE(Calendar::isValidDate(today));
    EXPECT_GE(today.year, 2024);
}

// Day and month differ, so a swapped order shows. Numbers get no leading zeros, and an order
// outside 0 to 2 gives empty text.
TEST(DateText, FollowsTheOrder) {
    const CalendarDate date{5, 1, 1996};
    EXPECT_EQ(Calendar::dateText(date, 0, "/"), "1/5/1996");
    EXPECT_EQ(Calendar::dateText(date, 1, "."), "5.1.1996");
    EXPECT_EQ(Calendar::dateText(date, 2, "-"), "1996-1-5");
    EXPECT_EQ(Calendar::dateText(date, 3, "-"), "");
}

} // namespace
