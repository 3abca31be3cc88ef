// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <xcb/xcb.h>

class QWidget;

// Asks an X11 window manager to activate a window for a user's action at a
// known server time. A window manager that keeps windows from stealing the
// focus weighs an activation by that time; the toolkit's own request
// carries the time of the program's last event, which an activation from
// another program's launch postdates.
class X11Activation {
public:
    // Sends _NET_ACTIVE_WINDOW for the window to the root window it lives
    // on; false when the window is not there or no window manager there
    // takes the request.
    static bool request(xcb_connection_t* connection, xcb_window_t window, std::uint32_t time);
    // The same for a top-level window of the toolkit's X connection; false
    // when the toolkit does not run on X11.
    static bool request(QWidget& window, std::uint32_t time);
};
