// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/firstpaintreport.h"

#include <QtGlobal>
#include <chrono>
#include <cstdio>

void FirstPaintReport::painted() {
    // Initialized once, on the first call: without the variable it starts as true, so every call
    // returns at once and the environment is not asked again.
    static bool reported = !qEnvironmentVariableIsSet(Variable);
    if (reported)
        return;
    reported = true;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "first-paint %lld\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stderr);
}
