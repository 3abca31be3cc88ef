// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/pointerprobe.h"

#include "platform/x11/x11.h"

#include <cstdlib>

// Asks the X server where the pointer is and compares the answer with the one kept from the last
// successful query. Without a working connection root_ stays unset and moved() answers true
// without asking.
PointerProbe::PointerProbe() : PointerProbe(toolkitX11Connection()) {}

PointerProbe::PointerProbe(xcb_connection_t* connection) : connection_(connection) {
    if (connection_ && !xcb_connection_has_error(connection_))
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

bool PointerProbe::moved() {
    if (root_ == XCB_WINDOW_NONE)
        return true;
    xcb_query_pointer_reply_t* reply =
        xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
    // A failed query leaves the remembered place as it was for the next comparison.
    if (!reply)
        return true;
    // On another screen of the display the pointer names that screen's root.
    const bool same =
        known_ && reply->root == lastRoot_ && reply->root_x == lastX_ && reply->root_y == lastY_;
    known_ = true;
    lastRoot_ = reply->root;
    lastX_ = reply->root_x;
    lastY_ = reply->root_y;
    // The caller owns an xcb reply, so its values are copied out before it is freed.
    std::free(reply);
    return !same;
}
