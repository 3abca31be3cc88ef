// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>
#include <atomic>

// The current day's values of one person, passed from the chart to the
// main window for the interpretation windows.
struct DayValuesHandOver {
    QString heading;
    std::array<int, 4> values{};
    int personIndex = 0;
};

// Variables shared by the chart, the main window and the hint ticker.
class ChartVariables {
public:
    // One for the process; reset() gives tests a fresh one.
    static ChartVariables& shared();
    static void reset();

    std::atomic<int> selectedPerson{0};   // 0..9
    std::atomic<int> statusLinePerson{0}; // -1 after a hint
    std::atomic<int> hintId{0};           // written inside a CriticalSection by the chart
    int handOverPerson = 0;
    DayValuesHandOver handOver; // guarded by ProcessState::instance().valueLock
};
