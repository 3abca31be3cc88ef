#pragma once

#include "model/calendar.h"

#include <QString>

// What the choice of a pair hands to the result: the two names and the
// distance of their birthdays in days.
class PairMatching {
public:
    static constexpr int NameLength = 249;

    // The one set of the program's run.
    static PairMatching& shared();

    QString firstName;
    QString secondName;
    DayNumber dayDistance = 0; // never negative

    // How closely two cycles of the period run together at that distance,
    // 100 for in step, down to 0 for half a period apart.
    static int percent(DayNumber distance, int period);
};
