// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/criticaldays.h"

#include "model/sampletable.h"

#include <cmath>

double CriticalDays::middayValue(CycleKind kind, DayNumber day, DayNumber birth) {
    // The same number as the sample at the middle of that day.
    return SampleTable::value(kind, day - birth, 1);
}

bool CriticalDays::isCritical(CycleKind kind, DayNumber day, DayNumber birth) {
    const double today = middayValue(kind, day, birth);
    if (std::fabs(today) <= ZeroTolerance)
        return true;
    const double before = middayValue(kind, day - 1, birth);
    if (std::fabs(before) <= ZeroTolerance)
        return false;
    return (today < 0) != (before < 0);
}
