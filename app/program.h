// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window module's entry (the executable's Launcher loads it for the
// window and --export): finds the program's directory, lets only one copy
// run, runs the application and its shutdown.
class Program {
public:
    static constexpr const char* InstanceName = "QVMK-CyclarinSem";
    static int run(int argc, char** argv);
};
