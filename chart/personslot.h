// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"

#include <QString>
#include <vector>

class SettingsProfile;

// One displayed person: name and date of birth.
struct PersonSlot {
    QString name;
    CalendarDate birth;
};

// What the profile keeps of the chart between runs, read without a window: the command line's
// scripts take the same days and persons as the chart at start.
class StoredChart {
public:
    // As stored, not yet clamped to the chart's range.
    static int days(const SettingsProfile& settings);
    // Slots 1 up to the last one with a date of birth.
    static std::vector<PersonSlot> persons(const SettingsProfile& settings);
};
