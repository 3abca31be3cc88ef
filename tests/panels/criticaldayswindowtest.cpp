// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/criticaldayswindow.h"

#include "chart/criticaldaycalendar.h"
#include "core/languagetable.h"
#include "core/processstate.h"
#include "core/settingsprofile.h"
#include "core/stringcatalogue.h"
#include "platform/dialog/listpanel.h"
#include "platform/dialog/messagebox.h"
#include "platform/dialog/savefiledialog.h"
#include "platform/files/profilestore.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// Drives a critical days window through a host whose callbacks read and change the fixture, so a
// test alters the persons or the current day first and then looks at what the window lists. The
// checks cover the order and wording of the rows, the span with its limits and storage, jumping to
// a day, following outside changes, and the calendar export. The window asks the host again when
// told to follow, so the persons and the day live in the fixture and not in the window. File and
// message dialogs are answered by hooks which are cleared after each test.
const DayNumber Birth = Calendar::dayNumber({5, 1, 1996});

PersonSlot person(const QString& name, DayNumber birth) {
    return {name, Calendar::date(birth)};
}

// The window keeps callbacks into this object and takes main_ as its owner, so a window from
// open() has to be gone before the fixture is. The tests hold it in a local unique_ptr, which ends
// with the test body, before TearDown and the members' destruction.
class CriticalDaysWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        state_ = &ProcessState::reset();
        state_->profileStore.open(directory_.file("CYC.INI"));
        // The language modules are loaded from the directory named by CYCLARIN_BIN_DIR, so that
        // variable has to be set for the test run. The slash is added because the variable is used
        // here as a bare directory path.
        state_->catalogue.loadModules(qEnvironmentVariable("CYCLARIN_BIN_DIR") + u'/');
        state_->catalogue.chooseActiveModule(LanguageTable::English);
        // Ben is born five days after Anna, so his cycles are shifted against hers and the
        // combined list needs sorting by day and then by slot.
        persons_ = {person(QStringLiteral("Anna"), Birth),
                    person(QStringLiteral("Ben"), Birth + 5)};
        main_.show();
        main_.setPosition(100, 200, 500, 400);
    }
    void TearDown() override {
        // The hooks are static and the lambdas set in the tests capture locals by reference. Left
        // in place, they would reach into a finished test the next time a dialog was asked for.
        SaveFileDialog::setAnswerer(nullptr);
        MessageBox::setResponder(nullptr);
    }

    std::unique_ptr<CriticalDaysWindow> open() {
        CriticalDaysHost host;
        host.persons = [this] { return persons_; };
        host.currentDay = [this] { return current_; };
        // Acts as the real chart would: the day is recorded for the test and becomes the current
        // day, so the next call to currentDay returns it and the list can start there.
        host.goToDay = [this](DayNumber day) {
            wentTo_.push_back(day);
            current_ = day;
        };
        auto window =
            std::make_unique<CriticalDaysWindow>(&main_, state_->texts, state_->settings, host);
        window->setUp();
        window->show();
        return window;
    }

    TestDirectory directory_;
    ProcessState* state_ = nullptr;
    FrameWindow main_{FCF_TITLEBAR | FCF_SIZEBORDER};
    std::vector<PersonSlot> persons_;
    DayNumber current_ = Birth;
    std::vector<DayNumber> wentTo_;
};

TEST_F(CriticalDaysWindowTest, ListsFromTheCurrentDayOverTheSpanInDateThenChartOrder) {
    // Birth + 10 is 15 January, on which neither person has a critical day. The first row is
    // therefore the day after, which shows that the list starts with the first hit and not with a
    // row for the current day itself.
    current_ = Birth + 10;
    const auto window = open();
    EXPECT_EQ(window->span(), 30);
    const std::vector<CriticalDay>& days = window->days();
    // The window must pass on the births in slot order, the current day and the default span of 30
    // unchanged; the search itself is used as the reference here and not tested.
    EXPECT_EQ(days, CriticalDayList::find({Birth, Birth + 5}, Birth + 10, 30));
    ListPanel& panel = *window->panel();
    ASSERT_EQ(panel.rowCount(), static_cast<int>(days.size()));
    // 16 January 1996, a Tuesday: Anna's physical zero, with the weekday.
    const QStringList first = panel.row(0);
    EXPECT_TRUE(first[CriticalDaysWindow::DateColumn].startsWith(QStringLiteral("Tuesday ")));
    EXPECT_TRUE(first[CriticalDaysWindow::DateColumn].contains(QStringLiteral("16")));
    // mid(1) drops the date, leaving name, cycles and the word for coinciding cycles. That last
    // column stays empty when just one cycle is critical.
    EXPECT_EQ(first.mid(1),
              (QStringList{QStringLiteral("Anna"), QStringLiteral("Physical"), QString()}));
    // Slots count from 1 while rows and the days vector count from 0, so slot 1 is Anna and the
    // other slot is Ben.
    for (int i = 0; i < panel.rowCount(); ++i)
        EXPECT_EQ(panel.row(i)[1], days[static_cast<std::size_t>(i)].slot == 1
                                       ? QStringLiteral("Anna")
                                       : QStringLiteral("Ben"));
}

// Opens a new window for each case with the current day set to the critical day itself, so the day
// under test is row 0. Half periods are 11.5 days for the physical and 14 for the emotional cycle:
// 28 * 11.5 = 23 * 14 = 322. For the triple day, 10626 is 33 * 322, which is also 644 intellectual
// half periods of 16.5 days.
TEST_F(CriticalDaysWindowTest, DoubleTripleAndQuadrupleDaysSaySoInBold) {
    struct Case {
        DayNumber day;
        const char* together;
        const char* cycles;
    };
    // The day of birth; 322 days is 28 physical and 23 emotional half periods; 10626 days
    // adds the intellectual one.
    for (const Case& c :
         {Case{Birth, "quadruple", "Physical, Emotional, Intellectual, Intuitional"},
          Case{Birth + 322, "double", "Physical, Emotional"},
          Case{Birth + 10626, "triple", "Physical, Emotional, Intellectual"}}) {
        persons_ = {person(QStringLiteral("Anna"), Birth)};
        current_ = c.day;
        const auto window = open();
        ASSERT_GE(window->panel()->rowCount(), 1);
        const QStringList row = window->panel()->row(0);
        EXPECT_EQ(row[CriticalDaysWindow::CyclesColumn], QLatin1String(c.cycles));
        EXPECT_EQ(row[CriticalDaysWindow::TogetherColumn], QLatin1String(c.together));
        // Bold belongs to the one cell that names the coincidence, not to the row, so the name
        // beside it has to stay plain.
        EXPECT_TRUE(window->panel()->isBold(0, CriticalDaysWindow::TogetherColumn));
        EXPECT_FALSE(window->panel()->isBold(0, CriticalDaysWindow::NameColumn));
    }
}

TEST_F(CriticalDaysWindowTest, TheSpanStaysWithinSevenTo366AndIsKept) {
    struct Case {
        const char* stored;
        int read;
    };
    // A stored value outside 7 to 366, or one that is no number, is replaced by the default 30 and
    // not moved to the nearest limit: "367" reads as 30, not 366. Both limits themselves are
    // accepted.
    for (const Case& c : {Case{"6", 30}, Case{"7", 7}, Case{"366", 366}, Case{"367", 30},
                          Case{"-5", 30}, Case{"many", 30}}) {
        state_->settings.writeText(ProfileKey::CriticalSpan, QLatin1String(c.stored));
        EXPECT_EQ(CriticalDaysWindow::storedSpan(state_->settings), c.read) << c.stored;
    }
    // The last case of the loop left "many" in the profile, so this window opens with the default
    // span.
    const auto window = open();
    EXPECT_EQ(window->panel()->numberField()->minimum(), 7);
    EXPECT_EQ(window->panel()->numberField()->maximum(), 366);
    // Unlike a stored value, a span set at run time is clamped, so 400 becomes 366.
    window->setSpan(400);
    EXPECT_EQ(window->span(), 366);
    // The end of the span is exclusive: with 366 days from Birth the last day that can be listed
    // is Birth + 365. The lower bound on the next line shows that the list really grew and did not
    // stay at 30 days.
    EXPECT_EQ(window->days().back().day < Birth + 366, true);
    EXPECT_GT(window->days().back().day, Birth + 300);
    // Typed into the field: the list follows and the profile keeps it.
    window->panel()->numberField()->setValue(7);
    EXPECT_EQ(window->span(), 7);
    EXPECT_LT(window->days().back().day, Birth + 7);
    EXPECT_EQ(state_->settings.readNumber(ProfileKey::CriticalSpan, 0), 7);
}

TEST_F(CriticalDaysWindowTest, EnterOnARowMakesItsDayTheCurrentDay) {
    const auto window = open();
    QTreeWidget* list = window->panel()->list();
    window->panel()->setCurrentRow(3);
    // The day is copied before the key press, because going to it moves the current day and
    // rebuilds the list that days() refers to.
    const DayNumber chosen = window->days()[3].day;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Return);
    // Comparing the whole vector also proves that one key press calls the host just once. It is an
    // ASSERT because the rest of the test depends on the list having moved.
    ASSERT_EQ(wentTo_, std::vector<DayNumber>{chosen});
    // The list now starts at that day.
    EXPECT_EQ(window->days().front().day, chosen);
    // A double-click does the same.
    const QRect second = list->visualItemRect(list->topLevelItem(1));
    // Copied for the same reason as above: after the double-click, index 1 is a different entry.
    const DayNumber next = window->days()[1].day;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(wentTo_.back(), next);
}

TEST_F(CriticalDaysWindowTest, FollowsARemovedPersonANewDayAndALanguageSwitch) {
    const auto window = open();
    // Slots are positions in the person list, so once Anna is erased Ben moves up from slot 2 to
    // slot 1 and his rows have to carry the new number.
    persons_.erase(persons_.begin());
    window->follow();
    for (const CriticalDay& day : window->days())
        EXPECT_EQ(day.slot, 1);
    EXPECT_EQ(window->panel()->row(0)[CriticalDaysWindow::NameColumn], QStringLiteral("Ben"));

    persons_.clear();
    window->follow();
    EXPECT_EQ(window->panel()->rowCount(), 0);
    // Without persons there are no days to export, so the button must be disabled as well as the
    // list emptied.
    EXPECT_FALSE(window->panel()->button()->isEnabled());

    persons_ = {person(QStringLiteral("Anna"), Birth)};
    state_->catalogue.chooseActiveModule(LanguageTable::German);
    // follow() is not called after the new person is set, so applyLanguage() has to rebuild the
    // rows as well as retranslate the title and the headers. The current day is still Birth, 5
    // January 1996, a Friday on which the four cycles coincide.
    window->applyLanguage();
    EXPECT_EQ(window->title(), QStringLiteral("Kritische Tage"));
    EXPECT_EQ(window->panel()->list()->headerItem()->text(CriticalDaysWindow::CyclesColumn),
              QStringLiteral("Zyklen"));
    const QStringList row = window->panel()->row(0);
    EXPECT_TRUE(row[0].startsWith(QStringLiteral("Freitag"))) << row[0].toStdString();
    EXPECT_EQ(row[CriticalDaysWindow::TogetherColumn], QStringLiteral("vierfach"));
}

TEST_F(CriticalDaysWindowTest, AddToCalendarWritesTheListedDaysWhereTheUserSays) {
    const auto window = open();
    SaveFileDialog::Request asked;
    // The name is given without an extension on purpose: the export has to add ".ics", and the
    // file is looked for under that name below.
    const QString chosen = directory_.file("mine");
    SaveFileDialog::setAnswerer([&](const SaveFileDialog::Request& request) {
        asked = request;
        return SaveFileDialog::Answer{chosen, 0};
    });
    ASSERT_TRUE(window->addToCalendar());
    EXPECT_TRUE(asked.suggestedPath.endsWith(QStringLiteral("/cyclarin-critical-days.ics")));
    EXPECT_EQ(asked.filters, QStringList{QStringLiteral("iCalendar file (*.ics)")});
    QFile file(chosen + QStringLiteral(".ics"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // One event is written for each listed row, so a day on which both persons are critical counts
    // twice. The summary on the next line has its commas escaped with a backslash, as iCalendar
    // requires in text values.
    EXPECT_EQ(written.count("BEGIN:VEVENT"), static_cast<qsizetype>(window->days().size()));
    EXPECT_TRUE(written.contains("SUMMARY:Anna: critical day (physical\\, emotional\\, "));

    // A folder is no file: said so, and left alone.
    int messages = 0;
    MessageBox::setResponder([&](const MessageBoxRequest& request) {
        ++messages;
        EXPECT_TRUE(request.text.contains(QStringLiteral("folder"))) << request.text.toStdString();
        return 1;
    });
    // A directory already has the chosen name, so the file cannot be opened for writing. The
    // export then has to return false and show exactly one message.
    QDir(directory_.path()).mkdir(QStringLiteral("folder.ics"));
    SaveFileDialog::setAnswerer([&](const SaveFileDialog::Request&) {
        return SaveFileDialog::Answer{directory_.file("folder.ics"), 0};
    });
    EXPECT_FALSE(window->addToCalendar());
    EXPECT_EQ(messages, 1);
}

TEST_F(CriticalDaysWindowTest, ClosingKeepsThePlace) {
    const auto window = open();
    window->closeWindow();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(state_->settings.readPosition(ProfileKey::CriticalPos).has_value());
}

} // namespace
