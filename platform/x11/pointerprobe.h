// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <xcb/xcb.h>

// Tells, from any thread, whether the pointer has moved since the last
// look. On X11 it asks the server itself, on the toolkit's connection,
// which may be used from any thread; a look that finds the pointer where it
// was then wakes nobody else. Without X11 every look counts as a move.
class PointerProbe {
public:
    // The toolkit's X connection, if it runs on X11; made on the window
    // thread.
    PointerProbe();
    // A connection of one's own, such as a test's.
    explicit PointerProbe(xcb_connection_t* connection);

    // True the first time, when the pointer is elsewhere than at the last
    // call, and whenever the server cannot be asked.
    bool moved();

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    bool known_ = false;
    xcb_window_t lastRoot_ = XCB_WINDOW_NONE;
    std::int16_t lastX_ = 0;
    std::int16_t lastY_ = 0;
};
