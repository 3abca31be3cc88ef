// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/displayoptions.h"
#include "model/calendar.h"
#include "model/limits.h"
#include "model/sampletable.h"

#include <QString>
#include <array>

// What the chart shows, as read by its drawing: the range, the current day
// and the displayed persons with their precomputed samples.
struct ChartContent {
    int days = 31;
    DayNumber firstDay = 1;
    DayNumber currentDay = 1;
    int personCount = 0;
    std::array<QString, ChartSlots> names;       // slots 1..9 at 0..8
    std::array<bool, ChartSlots> hasBirthYear{}; // slots without a birth year draw no curves
    const SampleTable* samples = nullptr;
    DisplayOptions options;
};
