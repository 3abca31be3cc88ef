// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

// The four biorhythm cycles, always in this order (display options, legend lines and
// interpretation paragraphs follow it too).
enum class CycleKind { Physical, Emotional, Intellectual, Intuitional };

inline constexpr std::array<CycleKind, 4> allCycleKinds = {
    CycleKind::Physical, CycleKind::Emotional, CycleKind::Intellectual, CycleKind::Intuitional};

constexpr int cycleIndex(CycleKind kind) {
    return static_cast<int>(kind);
}

// Length of one period in days.
constexpr int cyclePeriod(CycleKind kind) {
    switch (kind) {
    case CycleKind::Physical:
        return 23;
    case CycleKind::Emotional:
        return 28;
    case CycleKind::Intellectual:
        return 33;
    case CycleKind::Intuitional:
        return 38;
    }
    return 23;
}

// The cycle's name in scripts and on the command line, in English whatever the language.
constexpr const char* cycleScriptName(CycleKind kind) {
    switch (kind) {
    case CycleKind::Physical:
        return "physical";
    case CycleKind::Emotional:
        return "emotional";
    case CycleKind::Intellectual:
        return "intellectual";
    case CycleKind::Intuitional:
        return "intuitional";
    }
    return "";
}

// The cycle's value (-1 to 1) at day t for a person born at day birth; t may be fractional.
// 0 and rising at birth.
double cycleValue(CycleKind kind, double t, double birth);

// How closely the cycles of a period run together for two persons born distance days apart
// (distance >= 0): 100 for in step, down to 0 for half a period apart.
int pairPercent(std::int32_t distance, int period);
