// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"
#include "model/cycles.h"

// The critical days of a cycle: the days on which its curve crosses zero.
class CriticalDays {
public:
    // A value this close to zero counts as zero.
    static constexpr double ZeroTolerance = 1e-9;

    // The cycle's value at the middle of the day, before it is cut to a percentage.
    static double middayValue(CycleKind kind, DayNumber day, DayNumber birth);

    // Critical when the value at the middle of the day is zero, or when it and the value at
    // the middle of the day before are both non-zero and of opposite signs.
    static bool isCritical(CycleKind kind, DayNumber day, DayNumber birth);
    // The same rule on the two midday values, for a walk over many days.
    static bool isCritical(double before, double today);
};
