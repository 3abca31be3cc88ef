// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

// The mouse pointer: where it is and what it looks like.
class Pointer {
public:
    // The pointer's position in desktop coordinates (origin lower left, y up).
    static Point desktopPosition();
    // The wait pointer over every window of the program until setArrow.
    static void setWait();
    static void setArrow();
};
