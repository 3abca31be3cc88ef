/*
 * Checks that a legend closed from outside the program is treated as hidden: one command shows it
 * again, while recreating it or closing the main window keeps it off. Events are drained after
 * each close, before the state is read.
 */
#include "mainwindowfixture.h"

namespace {

using LegendCommandTest = MainWindowFixture;

TEST_F(LegendCommandTest, ALegendClosedByTheWindowSystemComesBackWithOnePress) {
    writeProfile("LegendVisible=1\n");
    MainWindow& main = open();
    ASSERT_NE(main.legend(), nullptr);
    main.legend()->close(); // as the window system's close would
    drain();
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
    // With 1 as the fallback, only a stored 0 passes.
    EXPECT_FALSE(ProcessState::instance().settings.readSwitch(ProfileKey::LegendVisible, 1));
}

} // namespace
