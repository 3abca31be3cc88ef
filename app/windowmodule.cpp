// SPDX-License-Identifier: GPL-3.0-or-later
// The window module's one entry, which the executable looks up by name.
#include "app/program.h"

extern "C" __attribute__((visibility("default"))) int cyclarin_window_main(int argc, char** argv) {
    return Program::run(argc, argv);
}
