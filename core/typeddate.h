// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"

class TemplateDialog;

// A date as typed into a dialog's day, month and year fields: each field
// counts with the number its text begins with, kept in 16 bits as typed,
// so that the validity rule sees what the user wrote.
struct TypedDate {
    // Characters read from the fields.
    static constexpr int DayLength = 3; // day and month
    static constexpr int YearLength = 5;

    CalendarDate date;    // only meaningful when valid
    bool anyText = false; // at least one of the fields is not empty

    static TypedDate read(const TemplateDialog& dialog, int dayId, int monthId, int yearId);

    bool isValid() const { return Calendar::isValidDate(date); }
};
