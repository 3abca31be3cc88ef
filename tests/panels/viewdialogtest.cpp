// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/viewdialog.h"

#include "model/calendar.h"
#include "platform/dialog/messagebox.h"
#include "teststate.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the view dialog against a host made of callbacks that write each call into a log, so that
// the tests can check which changes reach the chart and in what order. The scroll bar acts at once
// through setDays and repaintChart, and Cancel does not take that back. The check boxes, the date
// and the background wait for OK, which writes the switches into the shared options first and then
// checks the date. A test has to set days and options before it calls open(), since the dialog
// takes its starting state from them.
class ViewDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        TestState::reloadTables();
        // Pins today to a known day, so that the Today box leads to the same log entries whenever
        // the tests run. TearDown lifts this again, because the setting would otherwise carry over
        // into later tests.
        Calendar::setTodayForTesting(CalendarDate{24, 12, 2023});
        MessageBox::setResponder([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return MBID_OK;
        });
    }
    void TearDown() override {
        MessageBox::setResponder(nullptr);
        Calendar::setTodayForTesting(std::nullopt);
    }

    // The callbacks capture this and options is passed by address, so the dialog must not outlive
    // the fixture. The tests keep it in a local variable for that reason.
    std::unique_ptr<ViewDialog> open() {
        ViewDialogHost host;
        host.options = &options;
        host.days = [this] { return days; };
        // Stores the count as well as logging it. The days callback then returns the new value,
        // and a further step starts from there.
        host.setDays = [this](int d) {
            days = d;
            calls.push_back("days " + std::to_string(d));
        };
        host.setFirstDay = [this](const CalendarDate& date) {
            calls.push_back("first " + std::to_string(date.day) + "." + std::to_string(date.month) +
                            "." + std::to_string(date.year));
        };
        host.setCurrentDay = [this](const CalendarDate& date) {
            calls.push_back("current " + std::to_string(date.day) + "." +
                            std::to_string(date.month) + "." + std::to_string(date.year));
        };
        host.setChartBackground = [this](ColorIndex c) {
            calls.push_back("background " + std::to_string(c));
        };
        host.repaintChart = [this] { calls.push_back("repaint"); };
        auto dialog = std::make_unique<ViewDialog>(TestState::texts(), host);
        dialog->openWithoutWaiting();
        return dialog;
    }

    static QScrollBar* bar(ViewDialog& dialog) {
        return static_cast<QScrollBar*>(dialog.controlWidget(ViewDialog::RangeBar));
    }
    static QString range(ViewDialog& dialog) {
        return static_cast<QLabel*>(dialog.controlWidget(ViewDialog::RangeLabel))->text();
    }
    static void click(ViewDialog& dialog, int id) {
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(id)), Qt::LeftButton);
    }
    // Unlike the helpers of other dialog tests, this does not clear the field first. It counts on
    // the date fields being empty in a new dialog. An empty text sends no key and leaves the field
    // untouched.
    static void type(ViewDialog& dialog, int id, const QString& text) {
        QTest::keyClicks(static_cast<QLineEdit*>(dialog.controlWidget(id)), text);
    }

    DisplayOptions options;
    int days = 30;
    std::vector<std::string> calls;
    std::vector<MessageBoxRequest> boxes;
};

// One scroll action, with the day count before it and the count expected after it.
struct Step {
    int days;
    QAbstractSlider::SliderAction action;
    int expected;
};

TEST_F(ViewDialogTest, ScrollStepsFollowTheRangeTable) {
    // A page is 7 days and a single step is 1, both held within 7 to 90. From 10 a page back would
    // give 3 and stops at 7; from 84 a page forward would give 91 and stops at 90, while 82
    // reaches 89 in full.
    const std::vector<Step> steps = {
        {10, QAbstractSlider::SliderPageStepSub, 7},
        {14, QAbstractSlider::SliderPageStepSub, 7},
        {15, QAbstractSlider::SliderPageStepSub, 8},
        {84, QAbstractSlider::SliderPageStepAdd, 90},
        {82, QAbstractSlider::SliderPageStepAdd, 89},
        {83, QAbstractSlider::SliderPageStepAdd, 90},
        {7, QAbstractSlider::SliderSingleStepSub, 7},
        {8, QAbstractSlider::SliderSingleStepSub, 7},
        {90, QAbstractSlider::SliderSingleStepAdd, 90},
        {89, QAbstractSlider::SliderSingleStepAdd, 90},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.days);
        days = step.days;
        // Cleared before the dialog opens, not after, so the count of calls below also proves that
        // opening it reports nothing to the host.
        calls.clear();
        auto dialog = open();
        bar(*dialog)->triggerAction(step.action);
        EXPECT_EQ(days, step.expected);
        EXPECT_EQ(bar(*dialog)->value(), step.expected);
        EXPECT_EQ(range(*dialog), QString::number(step.expected) + " Days");
        // A step cut short by a limit still counts as a change, such as 10 to 7. A step from 7
        // down or from 90 up moves nothing and must not cause a repaint.
        const bool changed = step.days != step.expected;
        EXPECT_EQ(calls.size(), changed ? 2u : 0u); // the new count, then a repaint
    }
}

TEST_F(ViewDialogTest, OpensWithTheOptionsAndTheRange) {
    options.showEmotional = false;
    options.inColor = false;
    auto dialog = open();
    EXPECT_TRUE(dialog->isChecked(ViewDialog::PhysicalBox));
    EXPECT_FALSE(dialog->isChecked(ViewDialog::EmotionalBox));
    // This box is the inverse of its option: inColor is false, so it is ticked.
    EXPECT_TRUE(dialog->isChecked(ViewDialog::BlackWhiteBox));
    EXPECT_FALSE(dialog->isChecked(ViewDialog::NamesBox));
    EXPECT_TRUE(dialog->isChecked(ViewDialog::StandardColoursButton));
    EXPECT_FALSE(dialog->isChecked(ViewDialog::SafeColoursButton));
    EXPECT_FALSE(dialog->isChecked(ViewDialog::TodayBox));
    EXPECT_EQ(bar(*dialog)->minimum(), 7);
    EXPECT_EQ(bar(*dialog)->maximum(), 90);
    EXPECT_EQ(bar(*dialog)->value(), 30);
    EXPECT_EQ(range(*dialog), "30 Days");
}

TEST_F(ViewDialogTest, DraggingTheThumbCountsOnlyWhenReleased) {
    auto dialog = open();
    QScrollBar* scrollBar = bar(*dialog);
    // Imitates a drag: pressed, moved twice, released. While the thumb is down neither position
    // may reach the host; after the release just the last one, 60, is taken.
    scrollBar->setSliderDown(true);
    scrollBar->setSliderPosition(50);
    scrollBar->setSliderPosition(60);
    EXPECT_EQ(days, 30);
    EXPECT_TRUE(calls.empty());
    scrollBar->setSliderDown(false);
    EXPECT_EQ(days, 60);
    EXPECT_EQ(scrollBar->value(), 60);
    EXPECT_EQ(range(*dialog), "60 Days");

    // Cancel keeps what the scroll bar did.
    click(*dialog, DID_CANCEL);
    EXPECT_EQ(dialog->endId(), DID_CANCEL);
    EXPECT_EQ(days, 60);
    // Cancel ends the dialog without writing the switches, so the option keeps its default.
    EXPECT_TRUE(options.inColor);
}

TEST_F(ViewDialogTest, OkStoresTheSwitchesAndTheBackground) {
    auto dialog = open();
    click(*dialog, ViewDialog::IntellectualBox);
    click(*dialog, ViewDialog::BlackWhiteBox);
    click(*dialog, ViewDialog::NamesBox);
    click(*dialog, ViewDialog::SafeColoursButton);
    click(*dialog, DID_OK);
    EXPECT_FALSE(options.showIntellectual);
    EXPECT_TRUE(options.showPhysical);
    EXPECT_FALSE(options.inColor);
    EXPECT_TRUE(options.showNames);
    EXPECT_TRUE(options.safeColours);
    // With the date fields empty and Today unticked, OK sends no first or current day. The
    // background comes before the repaint, so the chart is painted with the new one.
    EXPECT_EQ(calls, (std::vector<std::string>{"background -2", "repaint"}));
    EXPECT_EQ(dialog->endId(), DID_OK);
}

TEST_F(ViewDialogTest, OkGoesToTheTypedDateThenToToday) {
    auto dialog = open();
    type(*dialog, ViewDialog::DayField, "3");
    type(*dialog, ViewDialog::MonthField, "2");
    type(*dialog, ViewDialog::YearField, "2001");
    // Both ways of choosing a date are used at once. The typed date is applied first and today
    // second, so today is what the chart ends up with, and there is still a single repaint at the
    // end.
    click(*dialog, ViewDialog::TodayBox);
    click(*dialog, DID_OK);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first 3.2.2001", "current 3.2.2001", "first 24.12.2023",
                                        "current 24.12.2023", "background 15", "repaint"}));
}

// Texts typed into the three date fields; an empty string leaves its field empty.
struct BadDate {
    const char* day;
    const char* month;
    const char* year;
};

TEST_F(ViewDialogTest, AnIncompleteOrInvalidDateKeepsTheDialogOpen) {
    // One field filled in is enough to make the date count as entered, even a lone "0" as the day.
    // 30 February is refused, and so is the year 97, which is not completed to 1997.
    for (const BadDate& c : {BadDate{"", "", "2000"}, BadDate{"30", "2", "2000"},
                             BadDate{"1", "1", "97"}, BadDate{"0", "", ""}}) {
        boxes.clear();
        calls.clear();
        auto dialog = open();
        click(*dialog, ViewDialog::PhysicalBox);
        click(*dialog, ViewDialog::TodayBox);
        type(*dialog, ViewDialog::DayField, c.day);
        type(*dialog, ViewDialog::MonthField, c.month);
        type(*dialog, ViewDialog::YearField, c.year);
        click(*dialog, DID_OK);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].title, "Invalid Date");
        // Today is ticked too, but a bad typed date stops OK before anything reaches the host,
        // including the background and the repaint.
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(dialog->isRunning());
        // The switches are taken before the date is checked.
        EXPECT_FALSE(options.showPhysical);
        // The options outlive the dialog of this round. Without the reset the next dialog would
        // open with the box unticked, and the click would switch it on instead of off.
        options.showPhysical = true;
    }
}

TEST_F(ViewDialogTest, EmptyDateFieldsAreNoError) {
    auto dialog = open();
    click(*dialog, DID_OK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"background 15", "repaint"}));
}

} // namespace

// The keys move the range the way the mouse does: right, down and page
// down raise the count, their opposites lower it.
TEST_F(ViewDialogTest, KeysOnTheScrollBarMoveTheCountLikeTheMouse) {
    struct KeyStep {
        Qt::Key key;
        int days;
        int expected;
    };
    // Arrow keys move by 1 and page keys by 7, while Home and End go to the limits 7 and 90. The
    // last two rows start at or land on a limit.
    const KeyStep steps[] = {
        {Qt::Key_Right, 31, 32}, {Qt::Key_Down, 31, 32}, {Qt::Key_PageDown, 31, 38},
        {Qt::Key_Left, 31, 30},  {Qt::Key_Up, 31, 30},   {Qt::Key_PageUp, 31, 24},
        {Qt::Key_End, 31, 90},   {Qt::Key_Home, 31, 7},  {Qt::Key_Right, 90, 90},
        {Qt::Key_PageUp, 14, 7},
    };
    for (const KeyStep& step : steps) {
        days = step.days;
        auto dialog = open();
        QScrollBar* scrollBar = bar(*dialog);
        scrollBar->setFocus();
        QTest::keyClick(scrollBar, step.key);
        EXPECT_EQ(days, step.expected)
            << QKeySequence(step.key).toString().toStdString() << " at " << step.days;
        EXPECT_EQ(scrollBar->value(), step.expected);
    }
    // Three times to the right, as a user would try it.
    days = 31;
    // One dialog gets all three keys here, unlike the loop above with a new dialog for each key.
    // Each press has to continue from the count the last one left: 32, 33, 34.
    auto dialog = open();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(bar(*dialog), Qt::Key_Right);
    EXPECT_EQ(days, 34);
    EXPECT_EQ(range(*dialog), QStringLiteral("34 Days"));
}
