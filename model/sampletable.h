// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"
#include "model/cycles.h"
#include "model/limits.h"

#include <array>
#include <cstddef>

// Precomputed cycle values of the chart's person slots, half a day apart, so that painting and
// printing never evaluate a sine. Sample i of a slot is the value i/2 days after the beginning
// of the chart's first displayed day; 181 samples cover the longest range of 90 days.
class SampleTable {
public:
    static constexpr int Kinds = 4;
    static constexpr int Samples = 2 * MaximumDays + 1;

    double sample(CycleKind kind, int slot, int index) const;
    // 181 contiguous samples of one kind and slot (1..9); those beyond the days it was last
    // filled for are stale.
    const double* samplesOf(CycleKind kind, int slot) const;

    // Refills the four kinds of one slot (1..9) for a chart of days days, the first
    // 2 * days + 1 samples; the other slots keep their samples.
    void compute(int slot, DayNumber firstDay, DayNumber birthDay, int days = MaximumDays);
    // As compute, but only what the slot does not already hold of these inputs: a click or a
    // language switch asks again for what has not changed, and a longer range adds only its
    // new days.
    void refill(int slot, DayNumber firstDay, DayNumber birthDay, int days = MaximumDays);
    // Whether the slot holds the samples of these inputs for a chart of days days.
    bool holds(int slot, DayNumber firstDay, DayNumber birthDay, int days = MaximumDays) const;
    // Copies all samples of one slot to another, for a person moved between slots.
    void moveSlot(int from, int to);

    // The value at the middle of a displayed day (firstDay <= day < firstDay + 90) in percent.
    int dayValuePercent(CycleKind kind, int slot, DayNumber firstDay, DayNumber day) const;
    // A cycle value times 100, cut toward zero: -0.999 is -99, 1 is 100.
    static int percent(double value);
    // The value at the middle of any day in percent, the same number as dayValuePercent for
    // a displayed one, for ranges longer than the table.
    static int dayPercent(CycleKind kind, DayNumber day, DayNumber birthDay);
    // The value that sample halfDays of a slot holds when its first day lies age days after
    // the day of birth; every sample and every exact day value goes through this one formula.
    static double value(CycleKind kind, DayNumber age, int halfDays);

private:
    static std::size_t offset(CycleKind kind, int slot);

    // What each slot's samples were computed from.
    struct Inputs {
        bool known = false;
        DayNumber firstDay = 0;
        DayNumber birthDay = 0;
        int count = 0; // samples from the first on
    };
    void computeFrom(int slot, DayNumber firstDay, DayNumber birthDay, int from, int count);
    static int sampleCount(int days);

    std::array<double, Kinds * ChartSlots * Samples> samples_{};
    std::array<Inputs, ChartSlots> inputs_{};
};
