// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/criticaldays.h"

#include "model/sampletable.h"

#include <cmath>

double CriticalDays::middayValue(CycleKind kind, DayNumber day, DayNumber birth) {
    // The same number as the sample at the middle of that day.
    return SampleTable::value(kind, day - birth, 1);
}

bool CriticalDays::isCritical(CycleKind kind, DayNumber day, DayNumber birth) {
    return isCritical(middayValue(kind, day - 1, birth), middayValue(kind, day, birth));
}

bool CriticalDays::isCritical(double before, double today) {
    if (std::fabs(today) <= ZeroTolerance)
        return true;
    if (std::fabs(before) <= ZeroTolerance)
        return false;
    return (today < 0) != (before < 0);
}
