// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/pointerprobe.h"

#include <QByteArray>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

namespace {

// A move counts once; a pointer at rest is no move, however often asked.
TEST(PointerProbe, AMoveCountsOnceAndRestNever) {
    const QByteArray display = qgetenv("CYCLARIN_TEST_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "CYCLARIN_TEST_DISPLAY is not set; scripts/test.sh starts an X server";
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const auto warp = [&](int16_t x, int16_t y) {
        xcb_warp_pointer(connection, XCB_WINDOW_NONE, root, 0, 0, 0, 0, x, y);
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    };
    warp(10, 10);

    PointerProbe probe(connection);
    EXPECT_TRUE(probe.moved()); // the first look
    EXPECT_FALSE(probe.moved());
    EXPECT_FALSE(probe.moved());
    warp(11, 10);
    EXPECT_TRUE(probe.moved());
    EXPECT_FALSE(probe.moved());
    warp(11, 12);
    EXPECT_TRUE(probe.moved());
    xcb_disconnect(connection);
}

// Without an X connection every look may have seen a move.
TEST(PointerProbe, WithoutAServerEveryLookIsAMove) {
    PointerProbe probe(nullptr);
    EXPECT_TRUE(probe.moved());
    EXPECT_TRUE(probe.moved());
}

} // namespace
