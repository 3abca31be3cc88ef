#include "model/cycles.h"

#include <cmath>
#include <numbers>

double cycleValue(CycleKind kind, double t, double birth) {
    return std::sin(2.0 * std::numbers::pi * (t - birth) / cyclePeriod(kind));
}
