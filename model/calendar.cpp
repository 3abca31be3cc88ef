// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/calendar.h"

#include <array>
#include <chrono>
#include <ctime>
#include <mutex>

namespace {

// Indexed by month 1..13; entry 13 is the length of a common year.
constexpr std::array<int, 14> daysBeforeMonth = {0,   0,   31,  59,  90,  120, 151,
                                                 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> daysOfMonth = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Leap years from year 1 up to and including the given year.
constexpr std::int32_t leapYearsThrough(std::int32_t year) {
    return year / 4 - year / 100 + year / 400;
}

// 1 January 1970 in our count, for turning the system clock into a date.
constexpr DayNumber unixEpochDay = 25568;

std::mutex todayMutex;
std::optional<CalendarDate> todayOverride;

} // namespace

bool Calendar::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int Calendar::daysInMonth(int month, int year) {
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && isLeapYear(year))
        return 29;
    return daysOfMonth[month];
}

DayNumber Calendar::dayNumber(const CalendarDate& date) {
    const std::uint16_t day = date.day, month = date.month, year = date.year;
    // Counts the leap days between 1900 and the year with a sign, so that years before 1900
    // continue the same count backward in the proleptic Gregorian calendar.
    DayNumber n = day + (static_cast<DayNumber>(year) - 1900) * 365;
    n += leapYearsThrough(year) - leapYearsThrough(1899);
    if (isLeapYear(year) && (month == 1 || month == 2))
        n -= 1;
    if (month >= 1 && month <= 12)
        n += daysBeforeMonth[month];
    return n;
}

CalendarDate Calendar::date(DayNumber n) {
    // Day 0 would be 31 December 1899, but 0 means "no date" to every caller.
    if (n == 0)
        return {};

    // Days since 1 March of year 0, so that the leap day ends each 400-year era's years.
    const std::int64_t days = static_cast<std::int64_t>(n) - unixEpochDay + 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    if (year < 1 || year > 65535)
        return {};
    return {static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(year)};
}

int Calendar::weekday(DayNumber n) {
    const int remainder = static_cast<int>((static_cast<std::int64_t>(n) - 1) % 7);
    return remainder < 0 ? remainder + 7 : remainder;
}

bool Calendar::isValidDate(const CalendarDate& date) {
    // The numbers as the fields hold them.
    const auto day = static_cast<std::int16_t>(date.day);
    const auto month = static_cast<std::int16_t>(date.month);
    const auto year = static_cast<std::int16_t>(date.year);
    if (day < 1 || month < 1 || month > 12 || year < FirstValidYear)
        return false;
    if (day <= daysOfMonth[month])
        return true;
    return day == 29 && month == 2 && isLeapYear(year);
}

CalendarDate Calendar::today() {
    {
        std::lock_guard lock(todayMutex);
        if (todayOverride)
            return *todayOverride;
    }
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return date(static_cast<DayNumber>(now / 86400) + unixEpochDay);
    return {static_cast<std::uint16_t>(local.tm_mday), static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_year + 1900)};
}

void Calendar::setTodayForTesting(std::optional<CalendarDate> date) {
    std::lock_guard lock(todayMutex);
    todayOverride = date;
}

std::uint16_t Calendar::expandTwoDigitYear(std::uint16_t year) {
    return year < 100 ? static_cast<std::uint16_t>(year + 1900) : year;
}

std::string Calendar::dateText(const CalendarDate& date, int order, std::string_view separator) {
    const std::string d = std::to_string(date.day);
    const std::string m = std::to_string(date.month);
    const std::string y = std::to_string(date.year);
    const std::string s(separator);
    switch (order) {
    case 0:
        return m + s + d + s + y;
    case 1:
        return d + s + m + s + y;
    case 2:
        return y + s + m + s + d;
    default:
        return {};
    }
}
