// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Running count of days; day 1 is 1 January 1900, a Monday. Days before 1900 count on backward
// (31 December 1899 is day 0, 30 December 1899 is -1), but callers treat 0 as "no date".
using DayNumber = std::int32_t;

// A Gregorian date; 0/0/0 is the empty date.
struct CalendarDate {
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;

    bool isEmpty() const { return day == 0 && month == 0 && year == 0; }
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Date arithmetic of the whole program. Stateless apart from the test override of today.
class Calendar {
public:
    static constexpr int FirstValidYear = 1583;

    static bool isLeapYear(int year);
    // Days of month 1..12 in the given year; 0 for a month outside 1..12.
    static int daysInMonth(int month, int year);

    static DayNumber dayNumber(const CalendarDate& date);
    // Day 0 gives the empty date; so do day numbers whose year would not fit 1..65535.
    static CalendarDate date(DayNumber n);

    // 0 = Monday .. 6 = Sunday, for any day number.
    static int weekday(DayNumber n);

    // Years run from 1583 to 32767: a field keeps what is typed as a signed 16-bit number,
    // so a year of 40000 typed is a negative one and never valid.
    static bool isValidDate(const CalendarDate& date);

    // The local date from the system clock, or the date a test has set.
    static CalendarDate today();
    static void setTodayForTesting(std::optional<CalendarDate> date);

    // A year below 100 is read as 19xx.
    static std::uint16_t expandTwoDigitYear(std::uint16_t year);

    // The date in the national order (0 month-day-year, 1 day-month-year, 2 year-month-day)
    // with the separator between the numbers; empty for any other order.
    static std::string dateText(const CalendarDate& date, int order, std::string_view separator);
};
