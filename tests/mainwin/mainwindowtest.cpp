// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsprofile.h"
#include "mainwindowfixture.h"
#include "platform/window/statusline.h"
#include "platform/window/stripclient.h"

#include <QPointer>

namespace {

// Keys of the profile file in the order they were first written.
QStringList keysInFile(const QByteArray& contents) {
    QStringList keys;
    for (const QByteArray& line : contents.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            keys << QString::fromUtf8(line.left(equals));
    }
    return keys;
}

} // namespace

using MainWindowSetUp = MainWindowFixture;

TEST_F(MainWindowSetUp, EmptyProfileGivesDefaults) {
    MainWindow& main = open();
    EXPECT_EQ(main.title(), QStringLiteral("Cyclarin"));
    const DisplayOptions& options = TestState::displayOptions();
    EXPECT_TRUE(options.showPhysical && options.showEmotional && options.showIntellectual &&
                options.showIntuitional && options.inColor);
    ASSERT_NE(main.legend(), nullptr);
    EXPECT_EQ(main.legend()->backgroundColor(), CLR_PALEGRAY);
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(main.interpretation(k), nullptr);
    EXPECT_TRUE(main.hintThreadRunning());
    // The toolbar shows whole at the size the frame opens with.
    EXPECT_GE(main.mainClient()->width(), 585);
}

TEST_F(MainWindowSetUp, StoredValuesOtherThanOneCountAsOff) {
    writeProfile("ShowPhysical=2\nShowEmotional=1\nShowIntuitional=0\nShowIntellectual=x\n"
                 "InColor=0\nLegendVisible=1\nInterpretationVisible3=1\n"
                 "InterpretationVisible4=2\n");
    MainWindow& main = open();
    const DisplayOptions& options = TestState::displayOptions();
    EXPECT_FALSE(options.showPhysical);
    EXPECT_TRUE(options.showEmotional);
    EXPECT_FALSE(options.showIntuitional);
    EXPECT_FALSE(options.showIntellectual);
    EXPECT_FALSE(options.inColor);
    ASSERT_NE(main.legend(), nullptr);
    EXPECT_EQ(main.legend()->backgroundColor(), CLR_WHITE);
    ASSERT_NE(main.interpretation(3), nullptr);
    EXPECT_EQ(main.interpretation(3)->personIndex(), 3);
    EXPECT_EQ(main.interpretation(4), nullptr);
}

TEST_F(MainWindowSetUp, StoredMainPosPlacesTheFrame) {
    WindowPosition stored;
    stored.x = 40;
    stored.y = 60;
    stored.cx = 700;
    stored.cy = 500;
    TestState::settings().writePosition(ProfileKey::MainPos, stored);
    const WindowPosition placed = open().position();
    EXPECT_EQ(placed.cx, 700);
    EXPECT_EQ(placed.cy, 500);
    EXPECT_EQ(placed.x, 40);
    EXPECT_EQ(placed.y, 60);
}

// A stored size too small to use counts as no stored place at all: the
// frame opens at the size of a fresh start, and its own place is stored.
TEST_F(MainWindowSetUp, StoredSizesTooSmallToUseCountAsMissing) {
    const WindowPosition freshStart = open().position();
    const QSize fresh(freshStart.cx, freshStart.cy);
    window.reset();
    drain();
    const QSize sizes[] = {{0, 0},      {0, 480},   {640, 0},   {-1, -1},
                           {-640, 480}, {199, 480}, {640, 149}, {INT32_MIN, INT32_MIN}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        WindowPosition stored;
        stored.x = 40;
        stored.y = 60;
        stored.cx = size.width();
        stored.cy = size.height();
        TestState::settings().writePosition(ProfileKey::MainPos, stored);
        MainWindow& main = open();
        EXPECT_TRUE(main.isVisible());
        const WindowPosition placed = main.position();
        EXPECT_EQ(QSize(placed.cx, placed.cy), fresh);
        EXPECT_FALSE(placed.x == 40 && placed.y == 60) << "the stored place was taken";
        main.send(WM_CLOSE);
        const auto back = TestState::settings().readPosition(ProfileKey::MainPos);
        ASSERT_TRUE(back);
        EXPECT_EQ(QSize(back->cx, back->cy), fresh);
        window.reset();
        drain();
    }
    // The smallest size that counts.
    WindowPosition smallest;
    smallest.x = 40;
    smallest.y = 60;
    smallest.cx = 200;
    smallest.cy = 150;
    TestState::settings().writePosition(ProfileKey::MainPos, smallest);
    const WindowPosition placed = open().position();
    EXPECT_EQ(placed.x, 40);
    EXPECT_EQ(placed.y, 60);
}

TEST_F(MainWindowSetUp, AfterCreateRecomputesEachPersonAndSetsTheTitle) {
    storePersons(2);
    window = std::make_unique<MainWindow>(persons);
    window->afterCreate();
    EXPECT_EQ(window->title(), QStringLiteral("Cyclarin - P1, P2"));
    // The last of the posted recomputes is person 2's.
    EXPECT_EQ(lastRecomputed(), 2);
}

TEST_F(MainWindowSetUp, AfterCreateWithoutPersonsRecomputesIndexZero) {
    writeProfile("LegendVisible=0\n");
    window = std::make_unique<MainWindow>(persons);
    window->afterCreate();
    EXPECT_EQ(lastRecomputed(), 0);
}

TEST(MainWindowTitle, NamesThatWouldReachTheLimitAreLeftOut) {
    const QString long200(200, QLatin1Char('a'));
    const QString long40(40, QLatin1Char('b'));
    // 11 + 200 + 2 = 213 fits; 213 + 40 + 2 = 255 does not; "Cy" still does.
    const QString title = MainWindow::composeTitle({long200, long40, QStringLiteral("Cy")});
    EXPECT_EQ(title, QStringLiteral("Cyclarin - ") + long200 + QStringLiteral(", Cy"));
    EXPECT_LT(title.length(), 255);
    EXPECT_EQ(MainWindow::composeTitle({}), QStringLiteral("Cyclarin"));
    EXPECT_EQ(MainWindow::composeTitle({QStringLiteral("Anna"), QStringLiteral("Ben")}),
              QStringLiteral("Cyclarin - Anna, Ben"));
    // 11 + 241 + 2 = 254 still fits.
    const QString long241(241, QLatin1Char('c'));
    EXPECT_EQ(MainWindow::composeTitle({long241}), QStringLiteral("Cyclarin - ") + long241);
}

using DisplayPersonTest = MainWindowFixture;

TEST_F(DisplayPersonTest, ReplaceClosesAllButTheFirstWindow) {
    storePersons(4);
    MainWindow& main = open();
    for (int k = 1; k <= 4; ++k) {
        ChartVariables::shared().selectedPerson = k;
        command(CMD_PERSON_INTERPRETATION);
    }
    InterpretationWindow* first = main.interpretation(1);
    ASSERT_NE(first, nullptr);

    main.DisplayPerson(0, {1, 5, 1990}, QStringLiteral("  Neu  "));
    drain();
    EXPECT_EQ(names(), QStringList{QStringLiteral("Neu")});
    EXPECT_EQ(main.interpretation(1), first);
    for (int k = 2; k <= 4; ++k)
        EXPECT_EQ(main.interpretation(k), nullptr) << k;
    EXPECT_EQ(main.title(), QStringLiteral("Cyclarin - Neu"));
    EXPECT_EQ(main.chart()->birthDayNumber(1), Calendar::dayNumber({1, 5, 1990}));
    // The window that stayed shows the new person.
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("Neu, ")));
}

TEST_F(DisplayPersonTest, InsertBehindTwoOfThreeMovesTheThirdWithItsWindow) {
    storePersons(3);
    MainWindow& main = open();
    for (int k : {2, 3}) {
        ChartVariables::shared().selectedPerson = k;
        command(CMD_PERSON_INTERPRETATION);
    }
    InterpretationWindow* second = main.interpretation(2);
    InterpretationWindow* third = main.interpretation(3);
    const PersonSlot oldThird = main.chart()->slot(3);
    const DayNumber oldThirdBirth = main.chart()->birthDayNumber(3);
    const double oldThirdSample = main.chart()->samples().sample(CycleKind::Emotional, 3, 17);

    main.DisplayPerson(2, {24, 12, 85}, QStringLiteral("New"));
    drain();
    EXPECT_EQ(names(), (QStringList{"P1", "P2", "New", "P3"}));
    EXPECT_EQ(main.interpretation(2), second);
    EXPECT_EQ(main.interpretation(3), nullptr);
    EXPECT_EQ(main.interpretation(4), third);
    EXPECT_EQ(third->personIndex(), 3);
    EXPECT_EQ(main.chart()->birthDayNumber(4), oldThirdBirth);
    EXPECT_EQ(main.chart()->slot(4).birth.day, oldThird.birth.day);
    EXPECT_DOUBLE_EQ(main.chart()->samples().sample(CycleKind::Emotional, 4, 17), oldThirdSample);
    // A two-digit year is read as 19xx.
    EXPECT_EQ(main.chart()->slot(3).birth.year, 1985);
    EXPECT_EQ(main.chart()->birthDayNumber(3), Calendar::dayNumber({24, 12, 1985}));
    EXPECT_TRUE(third->text().startsWith(QStringLiteral("P3, ")));
}

TEST_F(DisplayPersonTest, AppendAddsBehindTheLastWithoutWindow) {
    storePersons(2);
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 2;
    command(CMD_PERSON_INTERPRETATION);
    InterpretationWindow* second = main.interpretation(2);

    main.DisplayPerson(2, {31, 1, 1999}, QStringLiteral("Last"));
    EXPECT_EQ(names(), (QStringList{"P1", "P2", "Last"}));
    EXPECT_EQ(main.interpretation(2), second);
    EXPECT_EQ(main.interpretation(3), nullptr);
    EXPECT_EQ(main.title(), QStringLiteral("Cyclarin - P1, P2, Last"));
    EXPECT_EQ(lastRecomputed(), 3);
}

TEST_F(DisplayPersonTest, NineDisplayedChangesNothing) {
    storePersons(9);
    MainWindow& main = open();
    for (int position : {0, 3, 9}) {
        main.DisplayPerson(position, {1, 1, 1990}, QStringLiteral("Ten"));
        EXPECT_EQ(main.chart()->personCount(), 9);
        EXPECT_FALSE(names().contains(QStringLiteral("Ten")));
    }
}

TEST_F(DisplayPersonTest, ClearsTheStatusLineAndItsPerson) {
    storePersons(1);
    MainWindow& main = open();
    main.statusLine()->setStatusText(CLR_BLUE, QStringLiteral("hint"), StatusLine::FieldId);
    ChartVariables::shared().statusLinePerson = -1;
    main.DisplayPerson(1, {1, 1, 1990}, QStringLiteral("Two"));
    EXPECT_EQ(main.statusLine()->text(), QString());
    EXPECT_EQ(main.statusLine()->textColor(), CLR_BLACK);
    EXPECT_EQ(ChartVariables::shared().statusLinePerson, 0);
}

using RemovePersonTest = MainWindowFixture;

TEST_F(RemovePersonTest, RemovingTheLastOfThree) {
    storePersons(3);
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 3;
    command(CMD_PERSON_INTERPRETATION);
    drain();
    command(CMD_REMOVE_PERSON);
    EXPECT_EQ(names(), (QStringList{"P1", "P2"}));
    EXPECT_EQ(main.interpretation(3), nullptr);
    EXPECT_EQ(lastRecomputed(), 2);
    EXPECT_EQ(main.title(), QStringLiteral("Cyclarin - P1, P2"));
    // The person stays in the register's profile keys only until shutdown.
    EXPECT_EQ(main.chart()->slot(3).name, QString());
}

TEST_F(RemovePersonTest, RemovingTheOnlyPerson) {
    storePersons(1);
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 1;
    command(CMD_REMOVE_PERSON);
    EXPECT_EQ(main.chart()->personCount(), 0);
    EXPECT_EQ(lastRecomputed(), 0);
    EXPECT_EQ(main.title(), QStringLiteral("Cyclarin"));
    // Nothing left to remove or to open a window for.
    command(CMD_REMOVE_PERSON);
    command(CMD_INTERPRETATION);
    EXPECT_EQ(main.chart()->personCount(), 0);
    EXPECT_EQ(main.interpretation(1), nullptr);
}

TEST_F(RemovePersonTest, RemovingTheFirstMovesTheWindowsUpAndKeepsTheirIndex) {
    storePersons(3);
    MainWindow& main = open();
    for (int k : {1, 2}) {
        ChartVariables::shared().selectedPerson = k;
        command(CMD_PERSON_INTERPRETATION);
    }
    InterpretationWindow* second = main.interpretation(2);
    ChartVariables::shared().selectedPerson = 1;
    command(CMD_REMOVE_PERSON);
    EXPECT_EQ(lastRecomputed(), 1);
    EXPECT_EQ(names(), (QStringList{"P2", "P3"}));
    EXPECT_EQ(main.interpretation(1), second);
    EXPECT_EQ(second->personIndex(), 2);
    EXPECT_EQ(main.interpretation(2), nullptr);
}

using NavigationTest = MainWindowFixture;

TEST_F(NavigationTest, CommandsMoveTheRangeAndTheDays) {
    struct Case {
        const char* what;
        int command;
        int days;
        DayNumber first, current;
        int expectedDays;
        DayNumber expectedFirst, expectedCurrent;
    };
    const Case cases[] = {
        {"back block with 31 days", CMD_BACK_BLOCK, 31, 100, 110, 31, 93, 103},
        {"back block below day 1", CMD_BACK_BLOCK, 31, 5, 12, 31, 1, 1},
        {"back day", CMD_BACK_DAY, 31, 100, 110, 31, 99, 109},
        {"back day at day 1", CMD_BACK_DAY, 31, 1, 4, 31, 1, 1},
        {"forward day", CMD_FORWARD_DAY, 31, 100, 110, 31, 101, 111},
        {"forward block with 90 days", CMD_FORWARD_BLOCK, 90, 100, 110, 90, 122, 132},
        {"more at 90", CMD_MORE_DAYS, 90, 100, 110, 90, 100, 110},
        {"more at 31", CMD_MORE_DAYS, 31, 100, 110, 32, 100, 110},
        {"fewer at 7", CMD_FEWER_DAYS, 7, 100, 110, 7, 100, 110},
        {"fewer at 8", CMD_FEWER_DAYS, 8, 100, 110, 7, 100, 110},
    };
    MainWindow& main = open();
    ChartWindow& chart = *main.chart();
    for (const Case& c : cases) {
        chart.setDays(c.days);
        chart.setFirstDay(c.first);
        chart.setCurrentDay(c.current);
        command(c.command);
        EXPECT_EQ(chart.days(), c.expectedDays) << c.what;
        EXPECT_EQ(chart.firstDay(), c.expectedFirst) << c.what;
        EXPECT_EQ(chart.currentDay(), c.expectedCurrent) << c.what;
    }
}

TEST_F(NavigationTest, TodayWith31Days) {
    MainWindow& main = open();
    ChartWindow& chart = *main.chart();
    chart.setDays(31);
    chart.setFirstDay(500);
    chart.setCurrentDay(510);
    command(CMD_TODAY);
    const DayNumber today = Calendar::dayNumber(Today);
    EXPECT_EQ(chart.firstDay(), today - 7);
    EXPECT_EQ(chart.currentDay(), today);
}

TEST_F(NavigationTest, DatesBefore1900StartTheRangeAtDayOne) {
    MainWindow& main = open();
    main.SetFirstDay({31, 12, 1899});
    EXPECT_EQ(main.chart()->firstDay(), 1);
    main.SetFirstDay({20, 1, 0}); // year 1900
    EXPECT_EQ(main.chart()->firstDay(), 20 - 7);
    main.SetCurrentDay({2, 1, 1900});
    EXPECT_EQ(main.chart()->currentDay(), 2);
}

using FloatingWindowsTest = MainWindowFixture;

TEST_F(FloatingWindowsTest, LegendCommandToggles) {
    writeProfile("LegendVisible=0\nInColor=0\n");
    MainWindow& main = open();
    ASSERT_EQ(main.legend(), nullptr);
    command(CMD_LEGEND);
    ASSERT_NE(main.legend(), nullptr);
    EXPECT_TRUE(main.legend()->isVisible());
    EXPECT_EQ(main.legend()->backgroundColor(), CLR_WHITE);
    command(CMD_LEGEND);
    EXPECT_EQ(main.legend(), nullptr);
    // Hiding saved its position.
    EXPECT_TRUE(TestState::settings().readPosition(ProfileKey::LegendPos));
}

TEST_F(FloatingWindowsTest, InterpretationCommandOpensTheLowestMissingWindow) {
    storePersons(3);
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 1;
    command(CMD_PERSON_INTERPRETATION);
    command(CMD_INTERPRETATION);
    ASSERT_NE(main.interpretation(2), nullptr);
    EXPECT_EQ(main.interpretation(3), nullptr);
    EXPECT_EQ(lastRecomputed(), 2);
    command(CMD_INTERPRETATION);
    InterpretationWindow* third = main.interpretation(3);
    ASSERT_NE(third, nullptr);
    // Every displayed person has one: nothing more opens, nothing closes.
    command(CMD_INTERPRETATION);
    EXPECT_EQ(main.interpretation(3), third);
    EXPECT_EQ(main.interpretation(4), nullptr);
}

TEST_F(FloatingWindowsTest, ClosedWindowIsDestroyedAndItsSlotEmptied) {
    storePersons(2);
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 2;
    command(CMD_PERSON_INTERPRETATION);
    QPointer<InterpretationWindow> window = main.interpretation(2);
    ASSERT_TRUE(window);
    window->close(); // as the user closes it
    EXPECT_EQ(main.interpretation(2), nullptr);
    drain();
    EXPECT_TRUE(window.isNull());
}

TEST_F(FloatingWindowsTest, ValuesReadyUpdatesOnlyTheSlotsWindowAndAlwaysReleasesTheLock) {
    storePersons(2);
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 2;
    command(CMD_PERSON_INTERPRETATION);
    drain();
    InterpretationWindow* window = main.interpretation(2);
    const QString before = window->text();
    ASSERT_FALSE(before.isEmpty());

    Mutex& lock = TestState::valueLock();
    DayValuesHandOver& handOver = ChartVariables::shared().handOver;
    for (int index : {0, 10}) {
        lock.request();
        handOver = DayValuesHandOver{
            QStringLiteral("Other, Monday 1/1/2000\r\r"), {90, 90, 90, 90}, index};
        main.send(UM_VALUES_READY);
        EXPECT_EQ(lock.requestCount(), 0) << index;
        EXPECT_EQ(window->text(), before) << index;
    }
    lock.request();
    handOver = DayValuesHandOver{QStringLiteral("Other, Monday 1/1/2000\r\r"), {90, 90, 90, 90}, 2};
    main.send(UM_VALUES_READY);
    EXPECT_EQ(lock.requestCount(), 0);
    EXPECT_TRUE(window->text().startsWith(QStringLiteral("Other, ")));
}

TEST_F(FloatingWindowsTest, MinimisingTheFrameMinimisesTheFloatingWindows) {
    storePersons(2, "LegendVisible=1\n");
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 2;
    command(CMD_PERSON_INTERPRETATION);
    LegendWindow* legend = main.legend();
    InterpretationWindow* window = main.interpretation(2);
    ASSERT_TRUE(legend && window);

    main.send(WM_MINMAXFRAME, SWP_MAXIMIZE);
    EXPECT_FALSE(legend->isMinimized());
    EXPECT_FALSE(window->isMinimized());
    main.send(WM_MINMAXFRAME, SWP_MINIMIZE);
    EXPECT_TRUE(legend->isMinimized());
    EXPECT_TRUE(window->isMinimized());
    main.send(WM_MINMAXFRAME, SWP_RESTORE);
    EXPECT_FALSE(legend->isMinimized());
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(FloatingWindowsTest, PaintsStackTheLegendOnlyWhileNoModalDialogRuns) {
    MainWindow& main = open();
    ASSERT_NE(main.legend(), nullptr);
    const int before = main.legendStackings();
    TestState::modalDialogRunning() = true;
    main.send(WM_PAINT);
    EXPECT_EQ(main.legendStackings(), before);
    TestState::modalDialogRunning() = false;
    main.send(WM_PAINT);
    EXPECT_EQ(main.legendStackings(), before + 1);
}

using CloseTest = MainWindowFixture;

TEST_F(CloseTest, WritesEveryEntryInOrder) {
    // Two persons, so that the second one's interpretation can open.
    storePersons(2, "");
    MainWindow& main = open();
    ASSERT_NE(main.legend(), nullptr);
    ChartVariables::shared().selectedPerson = 2;
    command(CMD_PERSON_INTERPRETATION);
    TestState::displayOptions().showEmotional = false;
    // The chart's own settings are written at shutdown, not here.
    replaceProfile(QByteArray());

    command(CMD_EXIT);
    EXPECT_FALSE(main.hintThreadRunning());
    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(main.legend(), nullptr);
    EXPECT_EQ(main.interpretation(2), nullptr);

    const QByteArray file = savedProfile();
    QStringList keys = keysInFile(file);
    // The floating windows write their own positions just before their
    // visibility.
    const qsizetype legendPos = keys.indexOf(QStringLiteral("LegendPos"));
    ASSERT_GE(legendPos, 0);
    EXPECT_EQ(keys.value(legendPos + 1), QStringLiteral("LegendVisible"));
    EXPECT_LT(keys.indexOf(QStringLiteral("InterpretationPos2")),
              keys.indexOf(QStringLiteral("InterpretationVisible2")));
    EXPECT_GT(keys.indexOf(QStringLiteral("InterpretationPos2")),
              keys.indexOf(QStringLiteral("InterpretationVisible1")));
    keys.removeIf([](const QString& key) {
        return key == QLatin1String("LegendPos") ||
               key.startsWith(QLatin1String("InterpretationPos")) ||
               key.startsWith(QLatin1String("InterpretationFont"));
    });
    QStringList expected{"MainPos", "LegendVisible"};
    for (int k = 1; k <= 9; ++k)
        expected << QStringLiteral("InterpretationVisible%1").arg(k);
    expected << "Language"
             << "ShowPhysical"
             << "ShowEmotional"
             << "ShowIntuitional"
             << "ShowIntellectual"
             << "InColor"
             << "ShowNames"
             << "SafeColours"
             << "CriticalVisible"
             << "ExportLayoutPNG"
             << "ExportLayoutSVG"
             << "ExportLayoutPDF"
             << "ExportSize";
    EXPECT_EQ(keys, expected);

    const SettingsProfile& settings = TestState::settings();
    EXPECT_EQ(settings.readNumber(QStringLiteral("LegendVisible"), -1), 1);
    EXPECT_EQ(settings.readNumber(QStringLiteral("InterpretationVisible1"), -1), 0);
    EXPECT_EQ(settings.readNumber(QStringLiteral("InterpretationVisible2"), -1), 1);
    EXPECT_EQ(settings.readNumber(QStringLiteral("ShowEmotional"), -1), 0);
    EXPECT_EQ(settings.readNumber(QStringLiteral("InColor"), -1), 1);
    EXPECT_TRUE(settings.readPosition(ProfileKey::MainPos));
}

TEST_F(CloseTest, ClosedFrameReopensWhatItClosed) {
    storePersons(3, "LegendVisible=0\n");
    MainWindow& main = open();
    ChartVariables::shared().selectedPerson = 3;
    command(CMD_PERSON_INTERPRETATION);
    main.send(WM_CLOSE);
    window.reset();
    drain();

    MainWindow& again = open();
    EXPECT_EQ(again.legend(), nullptr);
    EXPECT_EQ(again.interpretation(2), nullptr);
    ASSERT_NE(again.interpretation(3), nullptr);
    EXPECT_EQ(again.interpretation(3)->personIndex(), 3);
}
