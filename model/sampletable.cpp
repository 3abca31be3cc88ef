// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sampletable.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// 2 pi / period of each kind, rounded to double once; the loop then works in long double.
constexpr std::array<long double, SampleTable::Kinds> angularSpeeds = {
    0.2731819698773733L, 0.2243994752564138L, 0.19039955476301776L, 0.16534698176788384L};

} // namespace

// The samples lie by kind, then slot, then time. Kind index 1 and slot 2 start at (1 * 9 + 1) *
// 181 = 1810.
std::size_t SampleTable::offset(CycleKind kind, int slot) {
    assert(slot >= 1 && slot <= ChartSlots);
    return (static_cast<std::size_t>(cycleIndex(kind)) * ChartSlots +
            static_cast<std::size_t>(slot - 1)) *
           Samples;
}

double SampleTable::sample(CycleKind kind, int slot, int index) const {
    assert(index >= 0 && index < Samples);
    return samples_[offset(kind, slot) + static_cast<std::size_t>(index)];
}

const double* SampleTable::samplesOf(CycleKind kind, int slot) const {
    return samples_.data() + offset(kind, slot);
}

// The clamp keeps a fill inside its slot's 181 samples; 0 or fewer days still give one sample.
int SampleTable::sampleCount(int days) {
    return 2 * std::clamp(days, 0, MaximumDays) + 1;
}

// Fills samples from up to, but not including, count. Those before from must already belong to the
// same two days, since the slot is then recorded as holding all count samples.
void SampleTable::computeFrom(int slot, DayNumber firstDay, DayNumber birthDay, int from,
                              int count) {
    const DayNumber age = firstDay - birthDay;
    for (CycleKind kind : allCycleKinds) {
        double* target = samples_.data() + offset(kind, slot);
        for (int i = from; i < count; ++i)
            target[i] = value(kind, age, i);
    }
    inputs_[static_cast<std::size_t>(slot - 1)] = Inputs{true, firstDay, birthDay, count};
}

void SampleTable::compute(int slot, DayNumber firstDay, DayNumber birthDay, int days) {
    computeFrom(slot, firstDay, birthDay, 0, sampleCount(days));
}

bool SampleTable::holds(int slot, DayNumber firstDay, DayNumber birthDay, int days) const {
    assert(slot >= 1 && slot <= ChartSlots);
    const Inputs& inputs = inputs_[static_cast<std::size_t>(slot - 1)];
    return inputs.known && inputs.firstDay == firstDay && inputs.birthDay == birthDay &&
           inputs.count >= sampleCount(days);
}

// A slot filled for 30 days holds 61 samples; asked for 90 days of the same inputs, it computes
// only samples 61 to 180. A shorter range computes nothing and leaves the larger count recorded.
void SampleTable::refill(int slot, DayNumber firstDay, DayNumber birthDay, int days) {
    assert(slot >= 1 && slot <= ChartSlots);
    const Inputs& inputs = inputs_[static_cast<std::size_t>(slot - 1)];
    const int count = sampleCount(days);
    if (!inputs.known || inputs.firstDay != firstDay || inputs.birthDay != birthDay)
        computeFrom(slot, firstDay, birthDay, 0, count);
    else if (inputs.count < count)
        computeFrom(slot, firstDay, birthDay, inputs.count, count);
}

double SampleTable::value(CycleKind kind, DayNumber age, int halfDays) {
    const double speed = static_cast<double>(angularSpeeds[cycleIndex(kind)]);
    // The division is in floating point, so an odd halfDays keeps its half: 7 at age 0 is 3.5
    // days.
    const long double phase =
        (static_cast<long double>(halfDays) / 2 + age) * static_cast<long double>(speed);
    return static_cast<double>(std::sin(phase));
}

// The early return also keeps std::copy from being given a target that is its own source.
void SampleTable::moveSlot(int from, int to) {
    if (from == to)
        return;
    for (CycleKind kind : allCycleKinds) {
        const double* source = samples_.data() + offset(kind, from);
        std::copy(source, source + Samples, samples_.data() + offset(kind, to));
    }
    // The inputs go along with the samples; otherwise holds and refill would judge the target slot
    // by the person it held before.
    inputs_[static_cast<std::size_t>(to - 1)] = inputs_[static_cast<std::size_t>(from - 1)];
}

int SampleTable::dayValuePercent(CycleKind kind, int slot, DayNumber firstDay,
                                 DayNumber day) const {
    // Column 3 reads sample 7, 3.5 days after the start. The last column, 89, reads sample 179.
    const DayNumber column = day - firstDay;
    assert(column >= 0 && 2 * column + 1 < Samples);
    return percent(sample(kind, slot, 2 * column + 1));
}

// Moving whole days from halfDays into the age leaves the sum in value unchanged, which is why
// this agrees with the table.
int SampleTable::dayPercent(CycleKind kind, DayNumber day, DayNumber birthDay) {
    // Sample 1 of a chart that starts on that day.
    return percent(value(kind, day - birthDay, 1));
}

int SampleTable::percent(double value) {
    return static_cast<int>(value * 100.0);
}
