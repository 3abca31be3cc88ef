// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartprintjob.h"
#include "core/languagetable.h"
#include "core/settingsprofile.h"
#include "mainwindowfixture.h"
#include "people/peopledialog.h"
#include "platform/window/popupmenu.h"

#include <QApplication>
#include <QTest>
#include <algorithm>

namespace {

// A key as the user presses it, with a name for the test's title.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // Where the name becomes part of a GoogleTest parameter name it may hold only letters, digits
    // and underscores, hence "CtrlLeft" there; names such as "Ctrl+O" serve only in failure
    // messages.
    const char* name = "";
};

const Key Plus{Qt::Key_Plus, Qt::NoModifier, "Plus"};
const Key Minus{Qt::Key_Minus, Qt::NoModifier, "Minus"};
const Key Left{Qt::Key_Left, Qt::NoModifier, "Left"};
const Key Right{Qt::Key_Right, Qt::NoModifier, "Right"};
const Key CtrlLeft{Qt::Key_Left, Qt::ControlModifier, "CtrlLeft"};
const Key CtrlRight{Qt::Key_Right, Qt::ControlModifier, "CtrlRight"};
const Key Home{Qt::Key_Home, Qt::NoModifier, "Home"};
const Key AltF4{Qt::Key_F4, Qt::AltModifier, "AltF4"};

} // namespace

// The keys reach the main window through its accelerator table while it is
// the active window, wherever the keyboard focus sits inside it.
class AcceleratorKeys : public MainWindowFixture {
protected:
    // Writes the profile before opening the window, so that the chart starts with the given number
    // of days, and returns only once the window is active, because the accelerators work only
    // then.
    MainWindow& openActive(int days) {
        writeProfile(QStringLiteral("NumDays=%1\nLegendVisible=0\n").arg(days).toUtf8());
        MainWindow& main = open();
        main.show();
        QApplication::setActiveWindow(&main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        drain();
        return main;
    }

    // Sends the key to the widget that has the focus, as the window system would, and to the main
    // window when none has it. Events are drained before returning, so a test can look at the
    // result at once.
    void press(const Key& key) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = window.get();
        // QTest gives "+" and "-" their text, as a typed character has.
        QTest::keyClick(target, key.key, key.modifiers);
        drain();
    }

    DayNumber today() const { return Calendar::dayNumber(Today); }
};

struct RangeCase {
    Key key;
    int days;
    int expectedDays;
    int firstDayMove; // both the first and the current day move by this
};

// Each case starts from a new window, presses one key and compares the number of days, the first
// day and the current day with the values before it.
class AcceleratorRange : public AcceleratorKeys, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AcceleratorRange, KeyChangesDaysOrMovesTheRange) {
    const RangeCase& c = GetParam();
    MainWindow& main = openActive(c.days);
    ChartWindow& chart = *main.chart();
    const DayNumber first = chart.firstDay();
    const DayNumber current = chart.currentDay();
    ASSERT_EQ(current, today());
    // The current day starts a quarter of the way in, by integer division: with 31 days the first
    // day is today - 7, with 40 it is today - 10. The moves below are measured from here.
    ASSERT_EQ(first, today() - c.days / 4);

    press(c.key);

    EXPECT_EQ(chart.days(), c.expectedDays);
    EXPECT_EQ(chart.firstDay(), first + c.firstDayMove);
    EXPECT_EQ(chart.currentDay(), current + c.firstDayMove);
}

// Plus at 90 and Minus at 7 change nothing, as those are the limits. Ctrl with an arrow moves by a
// quarter of the days shown, rounded down: 31 / 4 gives 7, 40 / 4 gives 10 and 7 / 4 gives 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorRange,
    ::testing::Values(RangeCase{Plus, 31, 32, 0}, RangeCase{Plus, 90, 90, 0},
                      RangeCase{Minus, 31, 30, 0}, RangeCase{Minus, 7, 7, 0},
                      RangeCase{Left, 31, 31, -1}, RangeCase{Right, 31, 31, 1},
                      RangeCase{CtrlLeft, 31, 31, -7}, RangeCase{CtrlRight, 31, 31, 7},
                      RangeCase{CtrlRight, 40, 40, 10}, RangeCase{CtrlLeft, 7, 7, -1}),
    [](const ::testing::TestParamInfo<RangeCase>& info) {
        // Gives names such as "CtrlRightAt40". The number of days is needed to keep them apart,
        // since Plus, Minus, CtrlLeft and CtrlRight each occur twice and GoogleTest wants unique
        // names.
        return std::string(info.param.key.name) + "At" + std::to_string(info.param.days);
    });

TEST_F(AcceleratorKeys, HomeGoesBackToTodayAQuarterFromTheLeft) {
    MainWindow& main = openActive(40);
    ChartWindow& chart = *main.chart();
    // Both days are moved far from today, so Home has to restore each of them. With 40 days the
    // quarter is 10, which puts the first day at today - 10.
    chart.setFirstDay(today() + 300);
    chart.setCurrentDay(today() + 310);

    press(Home);

    EXPECT_EQ(chart.firstDay(), today() - 10);
    EXPECT_EQ(chart.currentDay(), today());
}

TEST_F(AcceleratorKeys, RepeatedKeysAddUp) {
    MainWindow& main = openActive(31);
    ChartWindow& chart = *main.chart();
    const DayNumber first = chart.firstDay();

    // Two Plus and one Minus turn 31 days into 32, and two Right and one Left leave the first day
    // one later. A key lost or handled twice would show in one of the sums.
    for (const Key& key : {Plus, Plus, Minus, Right, Right, Left})
        press(key);

    EXPECT_EQ(chart.days(), 32);
    EXPECT_EQ(chart.firstDay(), first + 1);
}

TEST_F(AcceleratorKeys, AltF4ClosesTheMainWindowAndStoresItsSettings) {
    MainWindow& main = openActive(31);

    press(AltF4);

    // Closing hides the window but does not destroy it, so the reference can still be used here.
    // The profile is read after the key, when the settings have been stored.
    EXPECT_FALSE(main.isVisible());
    const QByteArray settings = savedProfile();
    EXPECT_TRUE(settings.contains("MainPos=")) << settings.constData();
    EXPECT_TRUE(settings.contains("InColor=1")) << settings.constData();
}

TEST_F(AcceleratorKeys, KeysDoNothingWhileTheMainWindowIsNotActive) {
    MainWindow& main = openActive(31);
    ChartWindow& chart = *main.chart();
    const DayNumber first = chart.firstDay();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    // These two keys would move the first day and add a day if the main window's table still took
    // them, so both values are checked.
    QTest::keyClick(&other, Qt::Key_Right);
    QTest::keyClick(&other, Qt::Key_Plus);
    drain();

    EXPECT_EQ(chart.firstDay(), first);
    EXPECT_EQ(chart.days(), 31);
}

namespace {

// Keeps every command that reaches it with its source; the commands of
// swallowed numbers go no further, so no dialog opens.
class RecordingMainWindow : public MainWindow {
public:
    using MainWindow::MainWindow;
    std::vector<int> swallowed;
    std::vector<std::pair<int, MessageParam>> commands;

protected:
    // The command number arrives in param1 and its source in param2. A command is recorded before
    // the list is searched, so swallowed ones are seen too; returning 0 without calling the base
    // class keeps them from acting.
    MessageResult dispatch(const Message& message) override {
        if (message.id == WM_COMMAND) {
            const int number = static_cast<int>(message.param1);
            commands.emplace_back(number, message.param2);
            if (std::find(swallowed.begin(), swallowed.end(), number) != swallowed.end())
                return 0;
        }
        return MainWindow::dispatch(message);
    }
};

struct CommandKey {
    Key key;
    int command;
};

// Some commands have two keys: adding a person, the person menu and leaving the program. A test
// that looks for a command by number therefore cannot tell which of its keys was pressed.
const CommandKey CommandKeys[] = {
    {{Qt::Key_O, Qt::ControlModifier, "Ctrl+O"}, CMD_PEOPLE},
    {{Qt::Key_N, Qt::ControlModifier, "Ctrl+N"}, CMD_ADD_PERSON},
    {{Qt::Key_Insert, Qt::NoModifier, "Insert"}, CMD_ADD_PERSON},
    {{Qt::Key_G, Qt::ControlModifier, "Ctrl+G"}, CMD_VIEW_OPTIONS},
    {{Qt::Key_M, Qt::ControlModifier, "Ctrl+M"}, CMD_PAIR_MATCHING},
    {{Qt::Key_L, Qt::ControlModifier, "Ctrl+L"}, CMD_LEGEND},
    {{Qt::Key_I, Qt::ControlModifier, "Ctrl+I"}, CMD_INTERPRETATION},
    {{Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+L"}, CMD_LANGUAGE},
    {{Qt::Key_P, Qt::ControlModifier, "Ctrl+P"}, CMD_PRINT},
    {{Qt::Key_E, Qt::ControlModifier, "Ctrl+E"}, CMD_EXPORT},
    {{Qt::Key_F1, Qt::NoModifier, "F1"}, CMD_PROGRAM_INFO},
    {{Qt::Key_Q, Qt::ControlModifier, "Ctrl+Q"}, CMD_EXIT},
    {{Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"}, CMD_PERSON_MENU},
    {{Qt::Key_Menu, Qt::NoModifier, "Menu"}, CMD_PERSON_MENU},
    {AltF4, CMD_EXIT},
    {Home, CMD_TODAY},
};

} // namespace

// Every command is on a key, and the keys do not depend on the language.
class CommandKeysTest : public AcceleratorKeys, public ::testing::WithParamInterface<int> {
protected:
    // The persons are stored and the language module is chosen before the window is built. The
    // fixture's window member takes over the object, so press() can fall back to it and the
    // returned reference stays valid while that member holds it.
    RecordingMainWindow& openRecording(int persons) {
        storePersons(persons);
        TestState::loadModules(qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/'));
        TestState::chooseActiveModule(GetParam());
        auto recording = std::make_unique<RecordingMainWindow>(persons_);
        RecordingMainWindow& main = *recording;
        window = std::move(recording);
        main.afterCreate();
        main.show();
        QApplication::setActiveWindow(&main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        drain();
        return main;
    }
    PersonList persons_;
};

TEST_P(CommandKeysTest, EachKeySendsItsCommandAsAnAccelerator) {
    RecordingMainWindow& main = openRecording(2);
    // The list is filled before the first key is pressed, because CMD_EXIT comes in the middle of
    // the table and would close the window that the later keys need.
    for (const CommandKey& c : CommandKeys)
        main.swallowed.push_back(c.command);
    for (const CommandKey& c : CommandKeys) {
        main.commands.clear();
        press(c.key);
        // Exactly one command must arrive: none means the key is not bound, two that it was
        // handled twice. The assertion stops the test here because the next lines read
        // commands[0].
        ASSERT_EQ(main.commands.size(), 1u) << c.key.name;
        EXPECT_EQ(main.commands[0].first, c.command) << c.key.name;
        EXPECT_EQ(main.commands[0].second, CMDSRC_ACCELERATOR) << c.key.name;
    }
}

TEST_P(CommandKeysTest, KeyboardAddGoesBehindTheStatusLinePersonElseToTheEnd) {
    openRecording(3);
    struct Case {
        int statusLinePerson, rightClicked, expectedSelected;
    };
    // The person right-clicked earlier must not matter: with status-line person 2 the selection
    // becomes 2, and with 0 or -1 it becomes 0, which stands for the end of the list, although 2
    // was selected before.
    const Case cases[] = {{2, 0, 2}, {3, 1, 3}, {0, 2, 0}, {-1, 2, 0}};
    const Key keys[] = {{Qt::Key_N, Qt::ControlModifier, "Ctrl+N"},
                        {Qt::Key_Insert, Qt::NoModifier, "Insert"}};
    int selectedWhileOpen = -1;
    bool addToDisplay = false;
    // Runs in place of the modal dialog and notes the selection while the dialog would be open.
    // Cancelling adds nobody, so each case starts with the same three persons.
    TemplateDialog::setModalRunner([&](TemplateDialog& dialog) {
        selectedWhileOpen = ChartVariables::shared().selectedPerson;
        addToDisplay = dialog.isChecked(PeopleDialog::AddToDisplayBox);
        return DID_CANCEL;
    });
    for (const Key& key : keys)
        for (const Case& c : cases) {
            ChartVariables::shared().statusLinePerson = c.statusLinePerson;
            ChartVariables::shared().selectedPerson = c.rightClicked;
            // No case expects -1, so a key that opens no dialog fails the comparison instead of
            // passing on the value of the case before.
            selectedWhileOpen = -1;
            press(key);
            EXPECT_EQ(selectedWhileOpen, c.expectedSelected)
                << key.name << " status-line person " << c.statusLinePerson;
            EXPECT_TRUE(addToDisplay) << key.name;
        }
    // The runner holds references to local variables of this test, so it has to be taken out
    // before they go out of scope.
    TemplateDialog::setModalRunner(nullptr);

    // The toolbar's People command still replaces, whatever the status line says.
    ChartVariables::shared().statusLinePerson = 2;
    // After the loop addToDisplay is still true, so finding it false at the end also shows that
    // Ctrl+O reached this runner.
    TemplateDialog::setModalRunner([&](TemplateDialog& dialog) {
        selectedWhileOpen = ChartVariables::shared().selectedPerson;
        addToDisplay = dialog.isChecked(PeopleDialog::AddToDisplayBox);
        return DID_CANCEL;
    });
    press({Qt::Key_O, Qt::ControlModifier, "Ctrl+O"});
    TemplateDialog::setModalRunner(nullptr);
    EXPECT_EQ(selectedWhileOpen, 0);
    EXPECT_FALSE(addToDisplay);
}

TEST_P(CommandKeysTest, MenuKeysOpenThePersonMenuAtTheStatusLinePersonsCurrentDay) {
    RecordingMainWindow& main = openRecording(3);
    main.resize(700, 500);
    drain();
    ChartWindow& chart = *main.chart();
    QStringList heading;
    // Stands in for showing the menu: it keeps the text of the first item, which names the person,
    // and returns 0, so nothing is chosen and the persons stay as they are.
    PopupMenu::setPresenter([&](const PopupMenu& menu) {
        heading << menu.items().front().text;
        return 0;
    });
    ChartVariables::shared().statusLinePerson = 2;
    press({Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"});
    EXPECT_EQ(ChartVariables::shared().selectedPerson, 2);
    // Without a person in the status line the menu falls back to person 1, whereas adding a person
    // in the same state selects 0.
    ChartVariables::shared().statusLinePerson = -1; // a hint was written last
    press({Qt::Key_Menu, Qt::NoModifier, "Menu"});
    EXPECT_EQ(ChartVariables::shared().selectedPerson, 1);
    PopupMenu::setPresenter(nullptr);
    EXPECT_EQ(heading, (QStringList{QStringLiteral("P2"), QStringLiteral("P1")}));

    // The menu's point: the middle of the current day's column, in the band.
    ChartVariables::shared().statusLinePerson = 3;
    // The point is checked by mapping it back: its y must lie in band 3, and its column, counted
    // from the first day, must be the current day. A remainder above 0 keeps it off the line where
    // a column begins.
    const Point at = chart.keyboardMenuPoint();
    const ChartLayout layout = chart.layout();
    EXPECT_EQ(layout.bandAt(at.y), 3);
    EXPECT_EQ(chart.firstDay() + layout.columnAt(at.x), chart.currentDay());
    EXPECT_GT(at.x % layout.dayWidth, 0);
}

TEST_P(CommandKeysTest, ChoosingFromTheKeyboardMenuActsOnThatPerson) {
    openRecording(3);
    // Returning a command number counts as choosing that item. Nothing is swallowed in this test,
    // so the command reaches the real window and removes the second of the three persons.
    PopupMenu::setPresenter([](const PopupMenu&) { return CMD_REMOVE_PERSON; });
    ChartVariables::shared().statusLinePerson = 2;
    press({Qt::Key_F10, Qt::ShiftModifier, "Shift+F10"});
    drain(); // the chosen item is posted while the menu closes
    PopupMenu::setPresenter(nullptr);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("P1"), QStringLiteral("P3")}));
}

// The range ends before 5, so the language indexes 0 to 4 are tested. The test is named after the
// library file up to its first dot, as GoogleTest allows no dot in a name.
INSTANTIATE_TEST_SUITE_P(Languages, CommandKeysTest, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return LanguageTable::libraryFileName(info.param)
                                 .section(QLatin1Char('.'), 0, 0)
                                 .toStdString();
                         });

namespace {

// A state of the main window and whether a key's command acts in it.
struct OfferCase {
    Key key;
    int persons;
    bool printing;
    bool acts;
};

} // namespace

// A key does what its button or menu item would: where the command is not
// offered (no Print button without printing, Add disabled with nine persons,
// no interpretation to open without a person) the key does nothing either.
class KeysOfCommandsNotOffered : public AcceleratorKeys,
                                 public ::testing::WithParamInterface<OfferCase> {};

TEST_P(KeysOfCommandsNotOffered, KeyActsOnlyWhereItsCommandIsOffered) {
    const OfferCase& c = GetParam();
    // Set before the window is opened, so that the window is built in the state under test.
    TestState::printingAvailable() = c.printing;
    storePersons(c.persons);
    MainWindow& main = open();
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    drain();
    int dialogs = 0;
    // Both runners cancel, so a dialog is counted but changes nothing; that is why the number of
    // persons must still be c.persons at the end.
    TemplateDialog::setModalRunner([&](TemplateDialog&) {
        ++dialogs;
        return DID_CANCEL;
    });
    ChartPrintJob::setDialogRunner([&](PrintingLibrary&, QWidget*) {
        ++dialogs;
        return DID_CANCEL;
    });
    auto windows = [&] {
        int open = 0;
        for (int k = 1; k <= 9; ++k)
            open += main.interpretation(k) != nullptr;
        return open;
    };
    const int windowsBefore = windows();

    press(c.key);

    TemplateDialog::setModalRunner(nullptr);
    ChartPrintJob::setDialogRunner(nullptr);
    // A key has acted if it opened a dialog or changed the number of interpretation windows. The
    // count is compared with the one before the key, since a window might already be open at the
    // start.
    const bool acted = dialogs > 0 || windows() != windowsBefore;
    EXPECT_EQ(acted, c.acts);
    EXPECT_EQ(main.chart()->personCount(), c.persons);
}

// The cases come in pairs on either side of a limit: printing missing or present, nine persons or
// eight, none or one. The second of each pair shows that the key does work, so that silence in the
// first means something.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysOfCommandsNotOffered,
    ::testing::Values(OfferCase{{Qt::Key_P, Qt::ControlModifier, "CtrlP"}, 1, false, false},
                      OfferCase{{Qt::Key_P, Qt::ControlModifier, "CtrlP"}, 1, true, true},
                      OfferCase{{Qt::Key_N, Qt::ControlModifier, "CtrlN"}, 9, true, false},
                      OfferCase{{Qt::Key_N, Qt::ControlModifier, "CtrlN"}, 8, true, true},
                      OfferCase{{Qt::Key_Insert, Qt::NoModifier, "Insert"}, 9, true, false},
                      OfferCase{{Qt::Key_Insert, Qt::NoModifier, "Insert"}, 8, true, true},
                      OfferCase{{Qt::Key_I, Qt::ControlModifier, "CtrlI"}, 0, true, false},
                      OfferCase{{Qt::Key_I, Qt::ControlModifier, "CtrlI"}, 1, true, true}),
    [](const ::testing::TestParamInfo<OfferCase>& info) {
        // The suffix keeps the two Ctrl+P cases apart, which both have one person:
        // "CtrlPWith1NoPrinting" and "CtrlPWith1".
        return std::string(info.param.key.name) + "With" + std::to_string(info.param.persons) +
               (info.param.printing ? "" : "NoPrinting");
    });
