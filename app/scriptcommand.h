// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/personslot.h"

#include <QString>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

struct CommandLineRequest;

// --values and --critical: the day values and the critical days for scripts. They read the
// profile, the register and the language modules and write none of them, and need no window
// system at all: they run on the core application object, in a program that does not load the
// GUI libraries.
class ScriptCommand {
public:
    // The exit status: 0, or 2 after one line on err when the request cannot be carried out.
    static int run(const CommandLineRequest& request, std::FILE* out, std::FILE* err);

    // One row per day and person: date, name and the four values in percent.
    static std::string values(const std::vector<PersonSlot>& persons, DayNumber first, int days,
                              char separator);
    // One row per day, person and critical cycle.
    static std::string criticalDays(const std::vector<PersonSlot>& persons, DayNumber first,
                                    int days, char separator);

    // What the commands without a window share with --export.
    // Why a file cannot be written at path, in the words of the export; nothing when it can.
    static std::optional<QString> targetProblem(const QString& path);
    // Opens the profile and gives the persons of the command line as chart slots, and loads
    // the language when it is needed; an error line when a person cannot be shown.
    static std::optional<QString> prepare(const CommandLineRequest& request, bool withLanguage,
                                          std::vector<PersonSlot>& persons);
    // Writes the line to err and gives the status for bad input.
    static int fail(std::FILE* err, const QString& line);
};
