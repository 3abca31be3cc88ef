// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdio>

struct CommandLineRequest;

// The commands that work without a window: --export writes the chart into a file, and hands
// --values and --critical to ScriptCommand. They read the profile, the register and the
// language modules and write none of them.
class ExportCommand {
public:
    // The exit status: 0, or 2 after one line on err when the request cannot be carried out.
    static int run(const CommandLineRequest& request, std::FILE* out, std::FILE* err);
};
