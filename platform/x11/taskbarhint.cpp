// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/taskbarhint.h"

#include "platform/x11/x11.h"

#include <QWidget>
#include <xcb/xcb.h>

void TaskbarHint::skipTaskbar(QWidget& window) {
    xcb_connection_t* connection = toolkitX11Connection();
    if (!connection)
        return;
    const auto [state, skipTaskbar, skipPager] = x11Atoms<3>(
        connection, {"_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    if (state == XCB_ATOM_NONE || skipTaskbar == XCB_ATOM_NONE || skipPager == XCB_ATOM_NONE)
        return;
    const xcb_atom_t hints[] = {skipTaskbar, skipPager};
    // Set on the window before it is mapped: the toolkit adds its own
    // states to what it finds there, and the window manager reads them all
    // when it takes the window.
    const auto id = static_cast<xcb_window_t>(window.winId());
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 2, hints);
    xcb_flush(connection);
}
