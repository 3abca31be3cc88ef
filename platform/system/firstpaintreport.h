// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Lets a script time the start-up from outside: when the environment
// variable is set, the first painted chart writes one line
// "first-paint <steady clock in nanoseconds>" to the standard error.
class FirstPaintReport {
public:
    static constexpr const char* Variable = "CYCLARIN_REPORT_FIRST_PAINT";

    // Called after each paint of the chart; reports only the first.
    static void painted();
};
