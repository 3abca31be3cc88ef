// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11atom.h"

#include <cstdlib>
#include <cstring>

// Asks for one atom and waits for its answer, a round trip for each call; the 0 lets the server
// create a name it does not know yet.
xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return result;
}
