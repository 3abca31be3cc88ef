// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/framewindow.h"

#include "platform/window/message.h"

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

// A maximised frame keeps its normal place and size for the profile, with
// its maximised state in the flags; one that opened maximised takes its
// restored normal place once it is no longer maximised, even when the
// window manager said for a moment while mapping it that it was not.
TEST(FrameWindow, AMaximisedFrameKeepsItsNormalPlace) {
    const auto expectNormal = [](const WindowPosition& p, bool maximised) {
        EXPECT_EQ(p.flags & SWP_MAXIMIZE, maximised ? SWP_MAXIMIZE : 0);
        EXPECT_EQ(p.x, 120);
        EXPECT_EQ(p.y, 200);
        EXPECT_EQ(p.cx, 400);
        EXPECT_EQ(p.cy, 300);
    };
    FrameWindow opened(FCF_TITLEBAR | FCF_SIZEBORDER | FCF_MAXBUTTON);
    opened.restoreStoredPosition(120, 200, 400, 300);
    opened.setWindowState(Qt::WindowMaximized);
    opened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened));
    opened.setWindowState(Qt::WindowNoState);
    opened.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    expectNormal(*opened.positionToStore(), true);
    opened.setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    expectNormal(opened.position(), false);
    expectNormal(*opened.positionToStore(), false);

    FrameWindow normal(FCF_TITLEBAR | FCF_SIZEBORDER | FCF_MAXBUTTON);
    normal.setPosition(120, 200, 400, 300);
    normal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&normal));
    QCoreApplication::processEvents();
    normal.setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_NE(normal.position().cx, 400);
    expectNormal(*normal.positionToStore(), true);
}

} // namespace
