// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/sampletable.h"

#include <benchmark/benchmark.h>
#include <memory>

// One slot refill: 4 x 181 sines, the cost paid on every chart move.
static void refillOneSlot(benchmark::State& state) {
    auto table = std::make_unique<SampleTable>();
    DayNumber first = 45000;
    for (auto _ : state) {
        table->compute(1, first++, 22465);
        benchmark::DoNotOptimize(table->samplesOf(CycleKind::Physical, 1));
    }
}
BENCHMARK(refillOneSlot);

// What a chart move costs with all nine slots occupied.
static void refillAllSlots(benchmark::State& state) {
    auto table = std::make_unique<SampleTable>();
    DayNumber first = 45000;
    for (auto _ : state) {
        for (int slot = 1; slot <= ChartSlots; ++slot)
            table->compute(slot, first, 20000 + 997 * slot);
        ++first;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(refillAllSlots);
