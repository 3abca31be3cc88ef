// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launcher.h"

// Hands the arguments to Launcher::run and exits with its status.
int main(int argc, char** argv) {
    return Launcher::run(argc, argv);
}
