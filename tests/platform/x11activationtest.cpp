// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11activation.h"

#include "platform/x11/x11.h"
#include "testsupport.h"

#include <QByteArray>
#include <cstdlib>
#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

// The first client message the root window hears within a second, as a
// window manager hears it.
std::optional<xcb_client_message_event_t> heardMessage(xcb_connection_t* connection) {
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int waits = 0; waits < 10;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            ::poll(&fd, 1, 100);
            ++waits;
            continue;
        }
        const bool message = (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE;
        const auto result = *reinterpret_cast<xcb_client_message_event_t*>(event);
        std::free(event);
        if (message)
            return result;
    }
    return std::nullopt;
}

// The window manager learns which window to activate, that an application
// asks, and the time of the user's action that the launch carried.
TEST(X11Activation, AsksTheWindowManagerWithTheLaunchTime) {
    if (!CanStartPrograms)
        GTEST_SKIP() << "Xvfb cannot be started under the thread sanitizer";
    // A server of its own: the test plays the window manager, which every
    // client of a display sees.
    const PrivateXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "Xvfb did not start";
    const QByteArray display = server.display().toLatin1();

    xcb_connection_t* manager = xcb_connect(display.constData(), nullptr);
    xcb_connection_t* program = xcb_connect(display.constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(manager), 0);
    ASSERT_EQ(xcb_connection_has_error(program), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(manager)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(manager, root, XCB_CW_EVENT_MASK, &mask);
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));

    const xcb_window_t window = xcb_generate_id(program);
    xcb_create_window(program, XCB_COPY_FROM_PARENT, window, root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    // Without a window manager that takes the request it is not made.
    const auto [activeWindow, supported] =
        x11Atoms<2>(manager, {"_NET_ACTIVE_WINDOW", "_NET_SUPPORTED"});
    EXPECT_FALSE(X11Activation::request(program, window, 1u));
    xcb_change_property(manager, XCB_PROP_MODE_REPLACE, root, supported, XCB_ATOM_ATOM, 32, 1,
                        &activeWindow);
    std::free(xcb_get_input_focus_reply(manager, xcb_get_input_focus(manager), nullptr));
    ASSERT_TRUE(X11Activation::request(program, window, 98765432u));

    // Creating the window tells the manager too; the message comes after it.
    std::optional<xcb_client_message_event_t> heard = heardMessage(manager);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->window, window);
    EXPECT_EQ(heard->type, activeWindow);
    EXPECT_EQ(heard->format, 32);
    EXPECT_EQ(heard->data.data32[0], 1u);
    EXPECT_EQ(heard->data.data32[1], 98765432u);

    // A window that is not there is not asked for.
    EXPECT_FALSE(X11Activation::request(program, window + 1000, 1u));
    xcb_disconnect(program);
    xcb_disconnect(manager);
}

} // namespace
