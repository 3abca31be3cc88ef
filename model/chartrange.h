// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"

#include <optional>

// The days a chart shows: its first day and the marked current day.
struct ChartRange {
    DayNumber firstDay = 1;
    DayNumber currentDay = 1;

    // The range of a chart of the given number of days as at start: the current day is today
    // unless given, and the first day lies a quarter of the range (days div 4) before it. A
    // given first day alone puts the current day that quarter after it; both given are kept.
    // The first day never falls below day 1, as when the chart is moved there.
    static ChartRange resolve(int days, std::optional<DayNumber> current,
                              std::optional<DayNumber> first, DayNumber today);
};
