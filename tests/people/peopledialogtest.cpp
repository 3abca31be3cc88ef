// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/peopledialog.h"

#include "people/personlist.h"
#include "platform/dialog/dialogcombobox.h"
#include "platform/dialog/messagebox.h"
#include "teststate.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Tests the dialog that edits the register of persons and hands a chosen person to the chart. Each
// test fills the register, opens the dialog, enters text and presses buttons, then checks four
// places: the register, the list on screen, the recorded message boxes and the persons passed to
// displayPerson. Add and Delete change the register and save it at once where a file was loaded,
// while OK passes on the typed data without changing an entry. The answer to the dialog's question
// comes from the fixture's answer field and can be changed between two presses.
struct Displayed {
    // The order is year, month, day, the reverse of CalendarDate's. open() fills this struct by
    // position, and since these are plain ints a mix-up would compile.
    int position, year, month, day;
    QString name;
};

class PeopleDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        MessageBox::setResponder([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            // Once true, the flag stays true for the rest of the test, so a single box shown while
            // the register's mutex is requested is enough to fail a check at the end of a loop.
            mutexHeldDuringBox = mutexHeldDuringBox || persons.mutex().requestCount() != 0;
            return answer;
        });
    }
    void TearDown() override { MessageBox::setResponder(nullptr); }

    // The host is taken by value and its displayPerson is always replaced by the recorder, so
    // tests leave that last member empty. The members before it are the name, the birth date, the
    // number of displayed persons and the selected person. The default host stands for a chart
    // without a person.
    std::unique_ptr<PeopleDialog> open(PeopleDialogHost host = {}) {
        host.displayPerson = [this](int position, const CalendarDate& birth, const QString& name) {
            displayed.push_back({position, birth.year, birth.month, birth.day, name});
        };
        auto dialog = std::make_unique<PeopleDialog>(TestState::texts(), persons, host);
        dialog->openWithoutWaiting();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }

    static QLineEdit* field(PeopleDialog& dialog, int id) {
        QWidget* widget = dialog.controlWidget(id);
        if (auto* combo = dynamic_cast<DialogComboBox*>(widget))
            return combo->entry();
        return dynamic_cast<QLineEdit*>(widget);
    }
    static QListWidget* list(PeopleDialog& dialog) {
        return static_cast<DialogComboBox*>(dialog.controlWidget(PeopleDialog::NameField))->list();
    }
    // Reads the names from the list widget, not from the register, so a list that was not
    // refreshed after a change shows up.
    static QStringList listed(PeopleDialog& dialog) {
        QStringList names;
        for (int i = 0; i < list(dialog)->count(); ++i)
            names << list(dialog)->item(i)->text();
        return names;
    }
    static void type(PeopleDialog& dialog, int id, const QString& text) {
        field(dialog, id)->clear();
        QTest::keyClicks(field(dialog, id), text);
    }
    static void click(PeopleDialog& dialog, int id) {
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(id)), Qt::LeftButton);
    }
    static QString date(PeopleDialog& dialog) {
        return field(dialog, PeopleDialog::DayField)->text() + "." +
               field(dialog, PeopleDialog::MonthField)->text() + "." +
               field(dialog, PeopleDialog::YearField)->text();
    }
    // The name has to come first, because typing a registered name fills the date fields from the
    // register. The date typed afterwards replaces that. Keys are sent to each field without
    // moving the focus, so the refill on focus does not undo it.
    void enter(PeopleDialog& dialog, const QString& name, const QString& day, const QString& month,
               const QString& year) {
        type(dialog, PeopleDialog::NameField, name);
        type(dialog, PeopleDialog::DayField, day);
        type(dialog, PeopleDialog::MonthField, month);
        type(dialog, PeopleDialog::YearField, year);
    }
    QStringList titles() const {
        QStringList result;
        for (const MessageBoxRequest& box : boxes)
            result << box.title;
        return result;
    }

    PersonList persons;
    std::vector<MessageBoxRequest> boxes;
    std::vector<Displayed> displayed;
    bool mutexHeldDuringBox = false;
    // No is the default because it lets OK go on with an unregistered person; Yes keeps the dialog
    // open.
    int answer = MBID_NO;
};

TEST_F(PeopleDialogTest, OpensWithSortedRegisterAndTheChartsFirstPerson) {
    persons.add("Zoe", {1, 2, 1990});
    persons.add("anna", {3, 4, 1980});
    persons.add("Bert", {5, 6, 1970});
    auto dialog = open({"Bert", {7, 8, 1971}, 1, 0, {}});

    EXPECT_EQ(listed(*dialog), QStringList({"anna", "Bert", "Zoe"}));
    EXPECT_EQ(field(*dialog, PeopleDialog::NameField)->text(), "Bert");
    // The chart's date, not the register's.
    EXPECT_EQ(date(*dialog), "7.8.1971");
    EXPECT_EQ(field(*dialog, PeopleDialog::NameField)->maxLength(), 128);
    // Reading the register for the list must leave no request for its mutex behind.
    EXPECT_EQ(persons.mutex().requestCount(), 0);
}

// The chart's first person is there to be kept or typed over.
TEST_F(PeopleDialogTest, TypingReplacesTheNameItOpensWith) {
    persons.add("Anna Berg", {3, 4, 1980});
    auto dialog = open({"Anna Berg", {3, 4, 1980}, 1, 0, {}});
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    ASSERT_EQ(QApplication::focusWidget(), field(*dialog, PeopleDialog::NameField));
    // The keys go straight to the focused widget. type() would clear the field first and so hide
    // whether the name it opens with is really replaced by the first letter typed.
    QTest::keyClicks(QApplication::focusWidget(), "Ben");
    EXPECT_EQ(field(*dialog, PeopleDialog::NameField)->text(), "Ben");
}

TEST_F(PeopleDialogTest, WithoutDisplayedPersonTheFieldsStayEmpty) {
    persons.add("Anna", {3, 4, 1980});
    auto dialog = open();
    EXPECT_EQ(field(*dialog, PeopleDialog::NameField)->text(), "");
    EXPECT_EQ(date(*dialog), "..");
}

TEST_F(PeopleDialogTest, TypingFillsTheDateOnlyOnAnExactCaseSensitiveMatch) {
    persons.add("Anna", {3, 4, 1980});
    auto dialog = open();
    QLineEdit* name = field(*dialog, PeopleDialog::NameField);

    // "Ann" is just the start of a registered name and fills nothing. The next key completes
    // "Anna", and the date appears with that key.
    QTest::keyClicks(name, "Ann");
    EXPECT_EQ(date(*dialog), "..");
    QTest::keyClicks(name, "a");
    EXPECT_EQ(date(*dialog), "3.4.1980");

    // Empties all four fields, because the date found for "Anna" would otherwise still be there
    // when "ANNA" is checked.
    enter(*dialog, "", "", "", "");
    QTest::keyClicks(name, "ANNA");
    EXPECT_EQ(date(*dialog), "..");
}

TEST_F(PeopleDialogTest, FocusOnADateFieldRefillsFromTheRegister) {
    persons.add("Anna", {3, 4, 1980});
    persons.add("Bert", {5, 6, 1970});
    auto dialog = open();
    QListWidget* names = list(*dialog);
    QTest::mouseClick(names->viewport(), Qt::LeftButton, {},
                      names->visualItemRect(names->item(1)).center());
    EXPECT_EQ(field(*dialog, PeopleDialog::NameField)->text(), "Bert");
    EXPECT_EQ(date(*dialog), "5.6.1970");

    // The typed 9 is lost: giving a date field the focus looks up the name again, and Bert's
    // registered 5.6.1970 overwrites what was typed.
    type(*dialog, PeopleDialog::DayField, "9");
    field(*dialog, PeopleDialog::MonthField)->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(date(*dialog), "5.6.1970");
}

TEST_F(PeopleDialogTest, AddRegistersANewPersonAndChangesTheDateOfAKnownOne) {
    persons.add("Bert", {5, 6, 1970});
    auto dialog = open();

    // 29 February exists in 2000 but not in 1900, which the test for refused entries uses as its
    // counterpart.
    enter(*dialog, "Anna", "29", "2", "2000");
    click(*dialog, PeopleDialog::AddButton);
    ASSERT_NE(persons.find("Anna"), nullptr);
    EXPECT_EQ(persons.find("Anna")->birth.day, 29);
    EXPECT_EQ(listed(*dialog), QStringList({"Anna", "Bert"}));

    // Bert is already registered, so Add replaces his date. The count stays at 2 and the list
    // shows him once.
    enter(*dialog, "Bert", "1", "12", "1971");
    click(*dialog, PeopleDialog::AddButton);
    EXPECT_EQ(persons.count(), 2);
    EXPECT_EQ(listed(*dialog), QStringList({"Anna", "Bert"}));
    EXPECT_EQ(persons.find("Bert")->birth.month, 12);
    EXPECT_EQ(persons.find("Bert")->birth.year, 1971);

    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialog->isRunning());
    EXPECT_EQ(persons.mutex().requestCount(), 0);
}

struct RefusedAdd {
    const char* name;
    const char* day;
    const char* month;
    const char* year;
    const char* title;
};

TEST_F(PeopleDialogTest, AddRefusesWithOneMessage) {
    // The tests run in the order name missing, name invalid, date invalid, and the first failure
    // is the one told. "A;B" with the date 0.0.0 therefore gives "Invalid Name". The semicolon
    // separates the fields of the register file, so a name containing one could not be read back.
    const std::vector<RefusedAdd> cases = {
        {"", "0", "", "", "No Name"}, // the name is tested before the date
        {"", "1", "1", "1990", "No Name"},
        {"A;B", "1", "1", "1990", "Invalid Name"},
        {"A;B", "0", "0", "0", "Invalid Name"},
        {"Anna", "31", "4", "1990", "Invalid Date"},
        {"Anna", "29", "2", "1900", "Invalid Date"},
        {"Anna", "1", "1", "97", "Invalid Date"},
        {"Anna", "x", "1", "1990", "Invalid Date"},
    };
    for (const RefusedAdd& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.day + "." + c.month + "." + c.year);
        boxes.clear();
        auto dialog = open();
        enter(*dialog, c.name, c.day, c.month, c.year);
        click(*dialog, PeopleDialog::AddButton);
        EXPECT_EQ(titles(), QStringList({c.title}));
        EXPECT_EQ(boxes.front().style, MB_OK | MB_ICONHAND);
        EXPECT_EQ(persons.count(), 0);
        EXPECT_EQ(dialog->itemCount(PeopleDialog::NameField), 0);
        EXPECT_TRUE(dialog->isRunning());
    }
    // boxes still holds the message of the last case, the one with "x" as the day.
    EXPECT_EQ(boxes.front().text, "You entered an invalid date. Please try again !");
    EXPECT_FALSE(mutexHeldDuringBox);
}

// Besides ASCII control characters the cases include U+0085, U+2028 and U+2029, which also break
// lines. "Trailing\n" must be refused although OK drops surrounding blanks, so the check has to
// look at the name before a line break at its end is trimmed away.
TEST_F(PeopleDialogTest, AddAndOkRefuseANameWithAControlCharacter) {
    persons.add("Anna", {3, 4, 1980});
    for (const QString& name :
         {QString("Line\nBreak"), QString("Trailing\n"), QString("Car\rriage"), QString("Ta\tb"),
          QString("Bell\x07"), QString("Del\x7f"), QString("Next\u0085Line"),
          QString("Line\u2028Separator"), QString("Para\u2029graph")}) {
        SCOPED_TRACE(name.toStdString());
        for (const int button : {PeopleDialog::AddButton, PeopleDialog::OkButton}) {
            boxes.clear();
            auto dialog = open();
            // Gives a valid date, so that the name is the one thing that can be refused. With OK
            // this also means the question about an unregistered person must not come up.
            enter(*dialog, "", "1", "1", "1990");
            field(*dialog, PeopleDialog::NameField)->setText(name); // as pasted
            click(*dialog, button);
            EXPECT_EQ(titles(), QStringList({"Invalid Name"}));
            EXPECT_TRUE(boxes.front().text.contains("control character"));
            EXPECT_TRUE(dialog->isRunning());
        }
    }
    EXPECT_EQ(persons.count(), 1);
    EXPECT_TRUE(displayed.empty());
}

TEST_F(PeopleDialogTest, EveryChangeIsSavedAtOnceAndAFailureIsToldOnce) {
    TestDirectory dir;
    dir.write("CYC.DAT", "Anna;3;4;1980;\r\n");
    persons.load(dir.file("CYC.DAT"));
    auto dialog = open();
    enter(*dialog, "Bert", "5", "6", "1970");
    click(*dialog, PeopleDialog::AddButton);
    // A new person is written in front of the older ones, while a changed date, as in the next
    // step, leaves the entry where it is.
    EXPECT_EQ(dir.read("CYC.DAT"), "Bert;5;6;1970;\r\nAnna;3;4;1980;\r\n");
    enter(*dialog, "Anna", "7", "8", "1981");
    click(*dialog, PeopleDialog::AddButton);
    EXPECT_EQ(dir.read("CYC.DAT"), "Bert;5;6;1970;\r\nAnna;7;8;1981;\r\n");
    type(*dialog, PeopleDialog::NameField, "Bert");
    click(*dialog, PeopleDialog::DeleteButton);
    EXPECT_EQ(dir.read("CYC.DAT"), "Anna;7;8;1981;\r\n");
    // The backup still holds the content from when the file was loaded, not the state before the
    // latest save, which had Bert in it and Anna with her new date.
    EXPECT_EQ(dir.read("CYC.DAT.bak"), "Anna;3;4;1980;\r\n");
    EXPECT_TRUE(boxes.empty());

    // The file's directory has gone: changes stay in memory, the user hears it once.
    persons.load(dir.file("gone/CYC.DAT"));
    // Loading from the missing directory has emptied the register, which is why two persons are
    // counted after Cleo and Dora are added.
    auto failing = open();
    for (const char* name : {"Cleo", "Dora"}) {
        enter(*failing, name, "1", "1", "1990");
        click(*failing, PeopleDialog::AddButton);
    }
    // Both additions fail to be saved, but one message appears in all. The persons stay in memory
    // and are marked as unsaved.
    ASSERT_EQ(titles(), QStringList({"Register of Persons"}));
    EXPECT_TRUE(boxes[0].text.contains(dir.file("gone/CYC.DAT")));
    EXPECT_EQ(persons.count(), 2);
    EXPECT_TRUE(persons.hasUnsavedChanges());

    enter(*failing, "Cleo", "1", "1", "1990");
    click(*failing, PeopleDialog::OkButton); // tries again
    EXPECT_FALSE(failing->isRunning());

    // Once the directory is back, the save is tried again on its own, with the
    // dialog closed and no further change.
    EXPECT_TRUE(persons.retry().pending());
    QDir().mkdir(dir.file("gone"));
    // qWaitFor keeps the event loop running while it polls, so the pending retry gets its chance;
    // a plain sleep would block it. The limit is 10 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !persons.retry().pending(); }, 10000));
    EXPECT_EQ(dir.read("gone/CYC.DAT"), "Dora;1;1;1990;\r\nCleo;1;1;1990;\r\n");
    EXPECT_FALSE(persons.hasUnsavedChanges());
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(PeopleDialogTest, AddIsDisabledWhileTheRegisterIsFull) {
    // Leaves exactly one free place, so the button must still be enabled when the dialog opens and
    // go off with the next person.
    for (int i = 0; i < RegisterSize - 1; ++i)
        persons.add(QString::number(i), {1, 1, 1990});
    auto dialog = open();
    EXPECT_TRUE(dialog->isControlEnabled(PeopleDialog::AddButton));

    enter(*dialog, "Last", "1", "1", "1990");
    click(*dialog, PeopleDialog::AddButton);
    EXPECT_EQ(persons.count(), RegisterSize);
    EXPECT_FALSE(dialog->isControlEnabled(PeopleDialog::AddButton));

    // No name is typed here: the field still holds "Last", so Delete removes that person and frees
    // the place again.
    click(*dialog, PeopleDialog::DeleteButton);
    EXPECT_TRUE(dialog->isControlEnabled(PeopleDialog::AddButton));

    auto reopened = open();
    EXPECT_TRUE(reopened->isControlEnabled(PeopleDialog::AddButton));
    // Fills the last place directly in the register, so the next dialog has to find out on opening
    // that there is no room.
    persons.add("Again", {1, 1, 1990});
    auto full = open();
    EXPECT_FALSE(full->isControlEnabled(PeopleDialog::AddButton));
}

TEST_F(PeopleDialogTest, DeleteRemovesWithoutConfirmationAndKeepsTheFields) {
    persons.add("Anna", {3, 4, 1980});
    persons.add("Bert", {5, 6, 1970});
    auto dialog = open();
    enter(*dialog, "Anna", "3", "4", "1980");
    // The day now differs from the registered one. Delete goes by the name alone and still finds
    // Anna, and the fields keep the changed 9.4.1980 afterwards.
    type(*dialog, PeopleDialog::DayField, "9");

    click(*dialog, PeopleDialog::DeleteButton);
    EXPECT_EQ(persons.find("Anna"), nullptr);
    EXPECT_EQ(listed(*dialog), QStringList({"Bert"}));
    EXPECT_EQ(field(*dialog, PeopleDialog::NameField)->text(), "Anna");
    EXPECT_EQ(field(*dialog, PeopleDialog::NameField)->cursorPosition(), 0);
    EXPECT_EQ(date(*dialog), "9.4.1980");
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(dialog->isRunning());
}

TEST_F(PeopleDialogTest, DeleteOfAnUnknownNameChangesNothingAndFreesTheMutex) {
    persons.add("Anna", {3, 4, 1980});
    auto dialog = open();
    // "anna" differs from the registered name in case and so counts as unknown, and an empty name
    // finds nobody either.
    for (const char* name : {"Nobody", "anna", ""}) {
        type(*dialog, PeopleDialog::NameField, name);
        click(*dialog, PeopleDialog::DeleteButton);
    }
    EXPECT_EQ(persons.count(), 1);
    EXPECT_EQ(listed(*dialog), QStringList({"Anna"}));
    bool writerGotIt = false;
    // The request comes from a second thread, since the question is whether somebody other than
    // the dialog's thread can get the mutex. join() waits for the thread to end, so the flag is
    // final when it is checked.
    std::thread writer([&] {
        writerGotIt = persons.mutex().request(0);
        if (writerGotIt)
            persons.mutex().release();
    });
    writer.join();
    EXPECT_TRUE(writerGotIt);
}

// Alt with a button's letter, then Escape at once, as a quick typist does:
// the button has acted before the Escape ends the dialog.
TEST_F(PeopleDialogTest, AButtonsLetterActsBeforeAnEscapeThatFollowsAtOnce) {
    const auto pressLetterThenEscape = [](PeopleDialog& dialog, int button) {
        const QString text = static_cast<QAbstractButton*>(dialog.controlWidget(button))->text();
        // Takes the letter behind the '&' in the button's text, so the test follows the text
        // whatever letter it marks. For a text like "A&dd" it is 'd', made upper case because Qt's
        // key codes for letters are those of the capitals.
        const QChar letter = text.at(text.indexOf(QLatin1Char('&')) + 1).toUpper();
        // Worked out anew for each key, because the button may have moved the focus. If the focus
        // is nowhere in this dialog, the key goes to the dialog itself.
        const auto focus = [&dialog] {
            QWidget* widget = QApplication::focusWidget();
            return widget && widget->window() == &dialog ? widget : &dialog;
        };
        QTest::keyClick(focus(), static_cast<Qt::Key>(letter.unicode()), Qt::AltModifier);
        // A dialog that the button closed gets no more keys.
        if (dialog.isVisible())
            QTest::keyClick(focus(), Qt::Key_Escape);
    };
    persons.add("Anna", {3, 4, 1980});
    auto adding = open();
    enter(*adding, "Ben", "1", "2", "1990");
    pressLetterThenEscape(*adding, PeopleDialog::AddButton);
    EXPECT_NE(persons.find("Ben"), nullptr);
    // The Escape ended the dialog after Add had done its work, so Ben stays registered although
    // the dialog was cancelled.
    EXPECT_EQ(adding->endId(), DID_CANCEL);

    auto deleting = open();
    enter(*deleting, "Anna", "3", "4", "1980");
    pressLetterThenEscape(*deleting, PeopleDialog::DeleteButton);
    EXPECT_EQ(persons.find("Anna"), nullptr);

    auto confirming = open();
    enter(*confirming, "Ben", "1", "2", "1990");
    pressLetterThenEscape(*confirming, PeopleDialog::OkButton);
    EXPECT_EQ(confirming->endId(), DID_OK);
    // Ben was registered by the first dialog, so OK asks no question here. The two dialogs ended
    // by Escape have passed nobody to the chart.
    ASSERT_EQ(displayed.size(), 1u);
    EXPECT_EQ(displayed[0].name, "Ben");
    EXPECT_TRUE(boxes.empty());
}

struct Placement {
    bool addToDisplay;
    int selectedPerson;
    int displayedCount;
    int position;
};

TEST_F(PeopleDialogTest, OkDisplaysTheTypedPersonAtTheChosenPosition) {
    // Without the box the position is 0, whatever person is selected. With it, a selected person
    // gives his own number as the position, and no selection (0) gives the count of displayed
    // persons.
    const std::vector<Placement> cases = {
        {false, 0, 3, 0}, // replace
        {false, 2, 4, 0},
        {true, 0, 3, 3}, // toolbar with the box checked: behind the last
        {true, 2, 4, 2}, // popup "Add" on person 2: behind it
    };
    persons.add("Anna", {3, 4, 1980});
    for (const Placement& c : cases) {
        displayed.clear();
        auto dialog = open({"", {}, c.displayedCount, c.selectedPerson, {}});
        dialog->setChecked(PeopleDialog::AddToDisplayBox, c.addToDisplay);
        // Surrounding blanks are dropped; the typed date wins over the register's.
        enter(*dialog, "  Anna ", "4", "5", "1981");
        click(*dialog, PeopleDialog::OkButton);
        EXPECT_TRUE(boxes.empty());
        ASSERT_EQ(displayed.size(), 1u);
        EXPECT_EQ(displayed[0].position, c.position);
        EXPECT_EQ(displayed[0].name, "Anna");
        EXPECT_EQ(displayed[0].day, 4);
        EXPECT_EQ(displayed[0].month, 5);
        EXPECT_EQ(displayed[0].year, 1981);
        EXPECT_FALSE(dialog->isRunning());
        EXPECT_EQ(dialog->endId(), DID_OK);
    }
    // OK showed 4.5.1981 in the chart, but the register keeps its own date: only Add changes it.
    EXPECT_EQ(persons.find("Anna")->birth.day, 3);
}

TEST_F(PeopleDialogTest, OkWithAnUnregisteredNameAsksFirst) {
    auto dialog = open();
    enter(*dialog, "Carla", "1", "1", "1990");
    // Yes means going back to add the person first, so nothing is displayed and the dialog stays
    // open. It does not add the person by itself, as the count of 0 at the end shows.
    answer = MBID_YES;
    click(*dialog, PeopleDialog::OkButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(boxes[0].style, MB_YESNO | MB_ICONEXCLAMATION);
    EXPECT_TRUE(boxes[0].text.startsWith("The person's data has not yet been added"));
    EXPECT_TRUE(displayed.empty());
    EXPECT_TRUE(dialog->isRunning());

    answer = MBID_NO;
    // The second press finds the typed data unchanged and asks again; this time No displays Carla
    // without registering her.
    click(*dialog, PeopleDialog::OkButton);
    ASSERT_EQ(displayed.size(), 1u);
    EXPECT_EQ(displayed[0].name, "Carla");
    EXPECT_EQ(dialog->endId(), DID_OK);
    EXPECT_EQ(persons.count(), 0);
}

TEST_F(PeopleDialogTest, OkWithAnInvalidDateStaysOpen) {
    persons.add("Anna", {3, 4, 1980});
    auto dialog = open();
    // Anna has a valid date in the register, but the typed one is what counts. OK must refuse it
    // and not fall back on the registered date.
    enter(*dialog, "Anna", "1", "1", "97");
    click(*dialog, PeopleDialog::OkButton);
    EXPECT_EQ(titles(), QStringList({"Invalid Date"}));
    EXPECT_TRUE(displayed.empty());
    EXPECT_TRUE(dialog->isRunning());
}

TEST_F(PeopleDialogTest, CancelAndEscapeEndWithoutDisplaying) {
    persons.add("Anna", {3, 4, 1980});
    auto dialog = open({"Anna", {3, 4, 1980}, 1, 0, {}});
    click(*dialog, DID_CANCEL);
    EXPECT_EQ(dialog->endId(), DID_CANCEL);

    auto other = open();
    // The key is sent to the line edit inside the combo box, so it has to pass from there up to
    // the dialog to end it.
    QTest::keyClick(field(*other, PeopleDialog::NameField), Qt::Key_Escape);
    EXPECT_EQ(other->endId(), DID_CANCEL);
    EXPECT_TRUE(displayed.empty());
}

} // namespace
