// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/pairmatching.h"

#include "model/calendar.h"
#include "panels/pairchoicedialog.h"
#include "panels/pairresultdialog.h"
#include "people/personlist.h"
#include "platform/dialog/dialogcombobox.h"
#include "platform/dialog/messagebox.h"
#include "teststate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Distances with what the result shows for each cycle.
struct Distance {
    // Number of days between the two births. The test adds it to the day number of its first date
    // to get the second one.
    DayNumber days;
    std::array<int, 4> percents; // physical, emotional, intellectual, intuitional
};

// The values fit a straight fall from 100 at whole cycles to 0 at half a cycle. For a cycle of 28
// days, 14 gives 0, and 365 = 13 * 28 + 1 gives the same 93 as a distance of 1. 23 * 28 is a whole
// number of cycles for the first two columns, hence 100 twice. Fractions don't go to the nearest
// number: 10.5 / 11.5 is 91.3 and is expected as 92, but 4 / 19 is 21.05 and is expected as 21.
const std::vector<Distance> distances = {
    {0, {100, 100, 100, 100}}, {1, {92, 93, 94, 95}},        {14, {22, 0, 16, 27}},
    {365, {74, 93, 88, 21}},   {23 * 28, {100, 100, 3, 90}}, {11, {5, 22, 34, 43}},
    {19, {66, 36, 16, 0}},
};

// Drives the choice dialog and the result dialog with simulated keys and clicks. Both work on the
// fixture's matching: OK in the choice dialog stores names and distance there, and the result
// dialog is then built from it. Message boxes end up in boxes instead of on the screen.
class PairDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        // The responder answers at once, so a refused OK returns to the test instead of waiting
        // for a user. It captures this, which is why TearDown has to remove it before the fixture
        // is destroyed.
        MessageBox::setResponder([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return MBID_OK;
        });
        // Added out of order and in mixed case on purpose. A comparison by character code would
        // put "anna" behind "Zoe", so the order anna, Bert, Zoe shows that case is ignored.
        persons.add("Zoe", {1, 1, 2000});
        persons.add("anna", {2, 1, 2000});
        persons.add("Bert", {15, 1, 2000});
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // The window is made active because Qt gives the keyboard focus to widgets of the active
    // window, and one test depends on focus changes.
    std::unique_ptr<PairChoiceDialog> openChoice() {
        auto dialog = std::make_unique<PairChoiceDialog>(TestState::texts(), persons, matching);
        dialog->openWithoutWaiting();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }
    // The name controls are combo boxes whose text sits in an inner line edit, while the date
    // controls are line edits themselves. An id of another kind of control gives null, which the
    // callers dereference unchecked.
    static QLineEdit* field(TemplateDialog& dialog, int id) {
        QWidget* widget = dialog.controlWidget(id);
        if (auto* combo = dynamic_cast<DialogComboBox*>(widget))
            return combo->entry();
        return dynamic_cast<QLineEdit*>(widget);
    }
    // Sends one key after the other, so the dialog reacts to each partial text as it would for a
    // user. The old text is cleared first because keyClicks inserts into what is there.
    static void type(TemplateDialog& dialog, int id, const QString& text) {
        field(dialog, id)->clear();
        QTest::keyClicks(field(dialog, id), text);
    }
    // Relies on the ids of day, month and year being consecutive, as typeDate does. Three empty
    // fields read as "..".
    static QString date(TemplateDialog& dialog, int dayId) {
        return field(dialog, dayId)->text() + "." + field(dialog, dayId + 1)->text() + "." +
               field(dialog, dayId + 2)->text();
    }
    // The click goes to the viewport because visualItemRect gives viewport coordinates and an item
    // view takes its mouse events there.
    static void pick(TemplateDialog& dialog, int comboId, int row) {
        QListWidget* list = static_cast<DialogComboBox*>(dialog.controlWidget(comboId))->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    static void ok(TemplateDialog& dialog) {
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(DID_OK)),
                          Qt::LeftButton);
    }
    static void typeDate(TemplateDialog& dialog, int dayId, const CalendarDate& d) {
        type(dialog, dayId, QString::number(d.day));
        type(dialog, dayId + 1, QString::number(d.month));
        type(dialog, dayId + 2, QString::number(d.year));
    }

    PersonList persons;
    PairMatching matching;
    std::vector<MessageBoxRequest> boxes;
};

TEST_F(PairDialogsTest, BothListsAreSortedAndPickingFillsTheMatchingSide) {
    auto dialog = openChoice();
    for (int id : {PairChoiceDialog::FirstName, PairChoiceDialog::SecondName}) {
        ASSERT_EQ(dialog->itemCount(id), 3);
        EXPECT_EQ(dialog->itemAt(id, 0), "anna");
        EXPECT_EQ(dialog->itemAt(id, 2), "Zoe");
    }
    EXPECT_EQ(date(*dialog, PairChoiceDialog::FirstDay), "..");

    // Row 1 is Bert in the sorted list. His date must land on the left side and leave the right
    // side empty.
    pick(*dialog, PairChoiceDialog::FirstName, 1);
    EXPECT_EQ(date(*dialog, PairChoiceDialog::FirstDay), "15.1.2000");
    EXPECT_EQ(date(*dialog, PairChoiceDialog::SecondDay), "..");
    type(*dialog, PairChoiceDialog::SecondName, "Zoe");
    EXPECT_EQ(date(*dialog, PairChoiceDialog::SecondDay), "1.1.2000");
    // No request for the register's mutex may be left over once the dialog has looked up the
    // names.
    EXPECT_EQ(persons.mutex().requestCount(), 0);
}

TEST_F(PairDialogsTest, ALongRegisteredNameIsFoundWhenPickedAndShownWhole) {
    // 65 characters in total. Sorted without regard to case, the name falls between "Bert" and
    // "Zoe", which makes it row 2 of four.
    const QString longName = QString(60, u'x') + QStringLiteral(" Long");
    persons.add(longName, {3, 4, 1950});
    auto dialog = openChoice();
    pick(*dialog, PairChoiceDialog::SecondName, 2);
    EXPECT_EQ(field(*dialog, PairChoiceDialog::SecondName)->text(), longName);
    EXPECT_EQ(date(*dialog, PairChoiceDialog::SecondDay), "3.4.1950");

    matching.secondName = longName;
    PairResultDialog result(TestState::texts(), matching);
    result.openWithoutWaiting();
    EXPECT_EQ(field(result, PairResultDialog::SecondName)->text(), longName);
}

TEST_F(PairDialogsTest, FocusOnADateFieldThatReadsLikeANameFillsTheRightSide) {
    persons.add("7", {7, 7, 1977});
    auto dialog = openChoice();
    type(*dialog, PairChoiceDialog::FirstDay, "7");
    // The focus goes to the month first, because setFocus on a widget that already has the focus
    // sends no focus event. Coming back to the day field then looks up its text "7" as a name, and
    // the person found fills the second date, not the first.
    field(*dialog, PairChoiceDialog::FirstMonth)->setFocus(Qt::TabFocusReason);
    field(*dialog, PairChoiceDialog::FirstDay)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(date(*dialog, PairChoiceDialog::SecondDay), "7.7.1977");
}

TEST_F(PairDialogsTest, TheLeftDateIsCheckedFirstAndOnePressShowsOneMessage) {
    auto dialog = openChoice();
    // Both sides are incomplete at this point, yet one press may bring up just one message. With
    // the left date completed below, the second message must come from the right one.
    type(*dialog, PairChoiceDialog::FirstYear, "2000");
    ok(*dialog);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "Invalid Date");
    EXPECT_EQ(boxes[0].style, MB_OK | MB_ICONHAND);

    typeDate(*dialog, PairChoiceDialog::FirstDay, {1, 1, 2000});
    ok(*dialog);
    EXPECT_EQ(boxes.size(), 2u); // the right date is still empty
    EXPECT_TRUE(dialog->isRunning());

    typeDate(*dialog, PairChoiceDialog::SecondDay, {1, 1, 1582});
    ok(*dialog);
    EXPECT_EQ(boxes.size(), 3u);
    EXPECT_TRUE(dialog->isRunning());
}

TEST_F(PairDialogsTest, OkKeepsNamesAsTypedAndTheDistanceEitherWayRound) {
    const CalendarDate first{28, 2, 2000};
    for (const Distance& d : distances) {
        // Going through day numbers carries the date over month and year ends. From 28.2.2000, a
        // distance of 1 gives the leap day 29.2.2000 and 365 gives 27.2.2001.
        const CalendarDate second = Calendar::date(Calendar::dayNumber(first) + d.days);
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::to_string(d.days) + (swapped ? " swapped" : ""));
            auto dialog = openChoice();
            // Neither name is registered, so typing them fills in no date and OK asks no question.
            // The blanks around "Adam" must survive into matching and into the result dialog.
            type(*dialog, PairChoiceDialog::FirstName, swapped ? "Eve" : " Adam ");
            type(*dialog, PairChoiceDialog::SecondName, swapped ? " Adam " : "Eve");
            typeDate(*dialog, PairChoiceDialog::FirstDay, swapped ? second : first);
            typeDate(*dialog, PairChoiceDialog::SecondDay, swapped ? first : second);
            ok(*dialog);
            EXPECT_EQ(dialog->endId(), DID_OK);
            // The distance has no sign: with the later date on the left it is still d.days, not
            // its negative.
            EXPECT_EQ(matching.dayDistance, d.days);
            EXPECT_EQ(matching.firstName, swapped ? "Eve" : " Adam ");

            PairResultDialog result(TestState::texts(), matching);
            result.openWithoutWaiting();
            EXPECT_EQ(field(result, PairResultDialog::FirstName)->text(), matching.firstName);
            EXPECT_EQ(field(result, PairResultDialog::SecondName)->text(), matching.secondName);
            const std::array<int, 4> ids{
                PairResultDialog::PhysicalPercent, PairResultDialog::EmotionalPercent,
                PairResultDialog::IntellectualPercent, PairResultDialog::IntuitionalPercent};
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(static_cast<QLabel*>(result.controlWidget(ids[k]))->text(),
                          QString::number(d.percents[k]) + " %");
            ok(result);
            EXPECT_EQ(result.endId(), DID_OK);
        }
    }
    EXPECT_TRUE(boxes.empty());
}

} // namespace
