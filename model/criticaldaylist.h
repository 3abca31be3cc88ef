// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"
#include "model/cycles.h"

#include <array>
#include <optional>
#include <vector>

// One person's critical day: every cycle that crosses zero on it.
struct CriticalDay {
    DayNumber day = 0;
    int slot = 0;                 // the person's chart position, 1 from the top
    std::array<bool, 4> cycles{}; // by cycle index

    int cycleCount() const;
    bool operator==(const CriticalDay&) const = default;
};

// The critical days of the chart's persons over a range, the same rule for the window, the
// command line and the calendar file.
class CriticalDayList {
public:
    // Indexed by chart position - 1; a person without a birth date has no curves and so no
    // critical days. Sorted by day, then by position; days runs from first on.
    static std::vector<CriticalDay> find(const std::vector<std::optional<DayNumber>>& births,
                                         DayNumber first, int days);
};
