// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's entry: finds the program's directory, lets only one copy
// run, runs the application and its shutdown.
class Program {
public:
    static constexpr const char* InstanceName = "QVMK-CyclarinSem";
    static int run(int argc, char** argv);
};
