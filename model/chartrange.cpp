// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/chartrange.h"

#include <algorithm>

ChartRange ChartRange::resolve(int days, std::optional<DayNumber> current,
                               std::optional<DayNumber> first, DayNumber today) {
    // Whole days only: a range of 30 gives 7, so with today at 100 and neither day given the chart
    // starts at 93.
    const DayNumber quarter = days / 4;
    ChartRange range;
    if (first && current) {
        range.firstDay = *first;
        range.currentDay = *current;
    } else if (first) {
        range.firstDay = *first;
        range.currentDay = *first + quarter;
    } else {
        range.currentDay = current.value_or(today);
        range.firstDay = range.currentDay - quarter;
    }
    // Clamped last and each day by itself: current day 3 less 7 gives -4, which becomes 1, while
    // the current day stays 3.
    range.firstDay = std::max<DayNumber>(1, range.firstDay);
    range.currentDay = std::max<DayNumber>(1, range.currentDay);
    return range;
}
