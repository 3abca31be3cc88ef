// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsprofile.h"
#include "mainwindowfixture.h"

#include <QPointer>

namespace {

using LegendCommandTest = MainWindowFixture;

TEST_F(LegendCommandTest, ALegendClosedByTheWindowSystemComesBackWithOnePress) {
    writeProfile("LegendVisible=1\n");
    MainWindow& main = open();
    ASSERT_NE(main.legend(), nullptr);
    main.legend()->close(); // as the window system's close would
    drain();
    // The closed legend is hidden but still exists, so the command has to go by its visibility.
    // Going by the pointer alone, the first press would only put away a legend nobody sees.
    ASSERT_FALSE(main.legend()->isVisible());

    command(CMD_LEGEND);
    ASSERT_NE(main.legend(), nullptr);
    EXPECT_TRUE(main.legend()->isVisible());
}

TEST_F(LegendCommandTest, ALegendClosedByTheWindowSystemIsNotRecordedAsVisible) {
    writeProfile("LegendVisible=1\n");
    MainWindow& main = open();
    main.legend()->close();
    drain();
    main.recreateLegend(); // a language switch shows no closed legend again
    EXPECT_FALSE(main.legend()->isVisible());

    main.send(WM_CLOSE);
    drain();
    // The fallback is 1, so a missing entry would read as visible; the test passes only if closing
    // the window really stored the legend as off.
    EXPECT_FALSE(TestState::settings().readSwitch(ProfileKey::LegendVisible, 1));
}

} // namespace

namespace {

using StaleWindowTest = MainWindowFixture;

TEST_F(StaleWindowTest, AWindowOpenedForAnEmptySlotClosesWhenAPersonTakesThatSlot) {
    storePersons(2, "LegendVisible=0\nInterpretationVisible3=1\n");
    MainWindow& main = open();
    QPointer<InterpretationWindow> stale = main.interpretation(3);
    ASSERT_FALSE(stale.isNull());

    // The index counts from zero: 2 is the third slot, the one whose window was opened empty. The
    // QPointer turns null only when that window is really deleted.
    main.DisplayPerson(2, {4, 5, 1980}, QStringLiteral("Cleo"));
    drain();
    EXPECT_EQ(main.chart()->personCount(), 3);
    EXPECT_EQ(main.interpretation(3), nullptr);
    EXPECT_TRUE(stale.isNull()); // closed and freed, not left behind on screen
}

} // namespace
