// SPDX-License-Identifier: GPL-3.0-or-later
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
};
