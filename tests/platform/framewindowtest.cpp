// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/framewindow.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The frame's outer size is what a position asks for and what it reports,
// also when the frame's decorations appear only after the window is shown;
// otherwise a window would grow by its title bar at every start.
TEST(FrameWindow, PositionAskedBeforeShowingIsKeptOnceTheFrameIsThere) {
    FrameWindow frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER);
    frame.setPosition(120, 200, 400, 300);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QCoreApplication::processEvents();

    const WindowPosition p = frame.position();
    EXPECT_EQ(p.cx, 400);
    EXPECT_EQ(p.cy, 300);
    EXPECT_EQ(p.x, 120);
    EXPECT_EQ(p.y, 200);

    FrameWindow again(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER);
    again.setPosition(p.x, p.y, p.cx, p.cy);
    again.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&again));
    QCoreApplication::processEvents();
    EXPECT_EQ(again.position().cy, 300);
    EXPECT_EQ(again.position().cx, 400);
}

} // namespace
