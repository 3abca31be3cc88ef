// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/cycles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

double cycleValue(CycleKind kind, double t, double birth) {
    return std::sin(2.0 * std::numbers::pi * (t - birth) / cyclePeriod(kind));
}

int pairPercent(std::int32_t distance, int period) {
    // Distance 30 with period 23 leaves 7, folded 7; 200 * 7 / 23 is 60.87, cut to 60, so the
    // result is 40.
    const int m = static_cast<int>(distance % period);
    const int r = std::min(m, period - m); // folded onto half a period
    // The added 0.1 keeps a quotient just short of a whole number from being cut to the one below.
    const int q = static_cast<int>(200.0 * r / period + 0.1);
    return 100 - q;
}
