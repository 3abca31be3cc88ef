// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Persons the chart shows at once, in slots 1 to ChartSlots from top to bottom.
inline constexpr int ChartSlots = 9;
// Records the register of persons holds.
inline constexpr int RegisterSize = 16384;
// The largest register file that is read; a larger one is left untouched.
inline constexpr long long RegisterFileLimit = 64LL * 1024 * 1024;
// The chart's range of days.
inline constexpr int MinimumDays = 7;
inline constexpr int MaximumDays = 90;
// The longest range the day values and critical days are written for: a hundred years.
inline constexpr int MaximumScriptDays = 36600;
