// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11activation.h"

#include "platform/x11/x11.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

// Looks up the window's root, checks that the window manager there lists _NET_ACTIVE_WINDOW, and
// only then sends it the request as a client message. Nothing answers such a message, so true
// means that it was sent, not that the window became active. The QWidget overload only supplies
// the toolkit's connection and the window's id.
bool X11Activation::request(xcb_connection_t* connection, xcb_window_t window, std::uint32_t time) {
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (!tree)
        return false;
    const xcb_window_t root = tree->root;
    std::free(tree);
    const auto [activeWindow, supported] =
        x11Atoms<2>(connection, {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTED"});
    if (activeWindow == XCB_ATOM_NONE || supported == XCB_ATOM_NONE)
        return false;
    // A window manager names the requests it takes in _NET_SUPPORTED.
    xcb_get_property_reply_t* list = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, supported, XCB_ATOM_ATOM, 0, 4096),
        nullptr);
    bool taken = false;
    // A property that is not set comes back with format 0 and is not searched.
    if (list && list->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list));
        // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
        const int count = xcb_get_property_value_length(list) / 4;
        taken = std::find(atoms, atoms + count, activeWindow) != atoms + count;
    }
    // The search reads inside the reply, so it is freed only afterwards.
    std::free(list);
    if (!taken)
        return false;

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = activeWindow;
    message.data.data32[0] = 1; // from an application
    message.data.data32[1] = time;
    message.data.data32[2] = XCB_WINDOW_NONE; // none of ours is active
    // Window managers select these substructure events on the root window, which is how the
    // message reaches them.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
    return true;
}

bool X11Activation::request(QWidget& window, std::uint32_t time) {
    xcb_connection_t* connection = toolkitX11Connection();
    return connection && request(connection, static_cast<xcb_window_t>(window.winId()), time);
}
