// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <xcb/xcb.h>

// The atom of a name on an X connection, XCB_ATOM_NONE when the server
// gives none.
xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);
