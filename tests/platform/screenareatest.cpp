// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/screenarea.h"

#include "platform/window/framewindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A 640 x 512 area (a 1280 x 1024 screen at scale 2) below a 24 pixel panel.
const QRect Area(0, 24, 640, 488);

TEST(ScreenArea, FitMovesAndShrinksFramesOntoTheArea) {
    struct Case {
        const char* name;
        QRect frame;
        QRect expected;
    };
    const Case cases[] = {
        {"inside stays", QRect(10, 40, 300, 200), QRect(10, 40, 300, 200)},
        {"title bar above the top", QRect(280, -38, 300, 350), QRect(280, 24, 300, 350)},
        {"past the right edge", QRect(500, 100, 200, 110), QRect(440, 100, 200, 110)},
        {"past the bottom", QRect(0, 400, 300, 350), QRect(0, 162, 300, 350)},
        {"left of the area", QRect(-50, 100, 200, 110), QRect(0, 100, 200, 110)},
        {"larger than the area", QRect(-10, -10, 1000, 800), QRect(0, 24, 640, 488)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ScreenArea::fit(c.frame, Area), c.expected);
    }
}

// Nine default places 30 right and 20 down from each other: where they run
// out of room they start again from the opposite edge, never on one spot.
TEST(ScreenArea, WrappedCascadeNeverPilesUp) {
    QList<QPoint> places;
    for (int index = 1; index <= 9; ++index) {
        const QRect wrapped =
            ScreenArea::wrap(QRect(250 + 30 * index, -38 + 20 * index, 300, 350), Area);
        EXPECT_TRUE(Area.contains(wrapped)) << index;
        EXPECT_FALSE(places.contains(wrapped.topLeft())) << index;
        places.append(wrapped.topLeft());
    }
    EXPECT_EQ(ScreenArea::wrap(QRect(10, 40, 300, 200), Area), QRect(10, 40, 300, 200));
}

// Where the program places a frame, it lands on the screen whatever the
// profile asked; the test screen is the offscreen one.
TEST(FrameWindow, PlacementEndsOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    FrameWindow frame(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER);
    // Desktop y counts up from the bottom: this one's top is far above.
    frame.setPosition(screen.width() - 50, screen.height() - 20, 300, 200);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(frame.frameGeometry()))
        << frame.frameGeometry().x() << "," << frame.frameGeometry().y();

    FrameWindow huge(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER);
    huge.setPosition(0, 0, screen.width() * 2, screen.height() * 2);
    huge.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&huge));
    EXPECT_LE(huge.position().cx, screen.width());
    EXPECT_LE(huge.position().cy, screen.height());
}

} // namespace
