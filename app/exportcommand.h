// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/personslot.h"

#include <cstdio>
#include <string>
#include <vector>

struct CommandLineRequest;

// The commands that work without a window: --export writes the chart into a file, --values
// and --critical print the day values and the critical days for scripts. They read the
// profile, the register and the language modules and write none of them. --values and
// --critical need no window system at all: they run on the core application object.
class ExportCommand {
public:
    // The exit status: 0, or 2 after one line on err when the request cannot be carried out.
    static int run(const CommandLineRequest& request, std::FILE* out, std::FILE* err);

    // Whether the request needs the toolkit's painting, and so a GUI application object.
    static bool drawsChart(const CommandLineRequest& request);

    // One row per day and person: date, name and the four values in percent.
    static std::string values(const std::vector<PersonSlot>& persons, DayNumber first, int days,
                              char separator);
    // One row per day, person and critical cycle.
    static std::string criticalDays(const std::vector<PersonSlot>& persons, DayNumber first,
                                    int days, char separator);
};
