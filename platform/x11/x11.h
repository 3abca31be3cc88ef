// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

// The few words the program speaks with an X server itself.

// The toolkit's connection when it runs on X11, else nullptr. libxcb lets
// any thread use it.
xcb_connection_t* toolkitX11Connection();

// The atoms of names on an X connection, all asked for before the first
// answer is read: one round trip. XCB_ATOM_NONE for a name the server
// gives none.
template <std::size_t N>
std::array<xcb_atom_t, N> x11Atoms(xcb_connection_t* connection,
                                   const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies;
    for (std::size_t i = 0; i < N; ++i)
        cookies[i] =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(names[i])), names[i]);
    std::array<xcb_atom_t, N> atoms;
    for (std::size_t i = 0; i < N; ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
    }
    return atoms;
}
