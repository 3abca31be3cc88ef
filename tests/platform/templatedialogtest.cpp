// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/templatedialog.h"

#include "platform/draw/palette.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Records what the handlers receive.
class ProbeDialog : public TemplateDialog {
public:
    using TemplateDialog::TemplateDialog;
    // Id and code of each notification in order of arrival, so a test can compare the whole
    // sequence.
    std::vector<std::pair<int, int>> notifications;

protected:
    void control(int id, int code) override { notifications.emplace_back(id, code); }
};

DialogTemplate sample() {
    DialogTemplate t;
    t.title = "Sample";
    t.cx = 100;
    t.cy = 80;
    // After id and kind come left, bottom, width and height in dialog units, with y counted
    // upwards from the lower edge.
    t.controls = {
        {12388, "listbox", 5, 22, 90, 50, "", {}, 0, 0},
        {12324, "pushbutton", 5, 4, 40, 12, "~OK", {"default"}, 0, 0},
        {12389, "pushbutton", 50, 4, 40, 12, "R&D ~Settings", {}, 0, 0},
    };
    return t;
}

TEST(TemplateDialog, PlacesControlsInDialogUnitsFromTheLowerLeft) {
    ProbeDialog dialog(sample());
    EXPECT_GT(dialog.unitWidth(), 0.5);
    // The whole extent is scaled and then rounded once; rounding the unit first would multiply its
    // error by 100.
    EXPECT_EQ(dialog.width(), qRound(100 * dialog.unitWidth()));
    EXPECT_EQ(dialog.height(), qRound(80 * dialog.unitHeight()));
    const QRect ok = dialog.controlWidget(12324)->geometry();
    // y 4, height 12 of 80: the top edge is 64 units down.
    EXPECT_EQ(ok.top(), qRound(64 * dialog.unitHeight()));
    EXPECT_EQ(ok.left(), qRound(5 * dialog.unitWidth()));
    EXPECT_EQ(static_cast<QAbstractButton*>(dialog.controlWidget(12324))->text(), "&OK");
    // A literal "&" has to be doubled, or Qt would take it for the mnemonic mark that "~" turns
    // into.
    EXPECT_EQ(static_cast<QAbstractButton*>(dialog.controlWidget(12389))->text(), "R&&D &Settings");
}

TEST(TemplateDialog, ListBoxSortsSearchesExactlyAndReportsEnter) {
    ProbeDialog dialog(sample());
    // Returns while the dialog is still open, so the test can send it input itself.
    dialog.openWithoutWaiting();
    // The expected order is Alpha, alpha, beta, Gamma. Plain byte order would put Gamma at 1,
    // ahead of both lower-case names.
    for (const char* name : {"beta", "Alpha", "alpha", "Gamma"})
        dialog.insertItemSorted(12388, name);
    EXPECT_EQ(dialog.itemAt(12388, 0), "Alpha");
    EXPECT_EQ(dialog.itemAt(12388, 1), "alpha");
    EXPECT_EQ(dialog.itemAt(12388, 3), "Gamma");
    // Case counts in the search: the answer is 1, not the "Alpha" at 0. The beginning of a name is
    // no match either.
    EXPECT_EQ(dialog.searchExact(12388, "alpha"), 1);
    EXPECT_EQ(dialog.searchExact(12388, "alph"), TemplateDialog::NoItem);

    auto* list = static_cast<QListWidget*>(dialog.controlWidget(12388));
    // Item views take mouse input on their viewport, and visualItemRect is in viewport
    // coordinates. Row 2 is "beta".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.selectedItem(12388), 2);
    // Looks for the Enter notification anywhere in the record, since the click before it may have
    // left others.
    EXPECT_NE(std::find(dialog.notifications.begin(), dialog.notifications.end(),
                        std::make_pair(12388, TemplateDialog::ListEnter)),
              dialog.notifications.end());

    QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(12389)), Qt::LeftButton);
    EXPECT_TRUE(dialog.isRunning()); // only OK and Cancel end it by themselves
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(dialog.endId(), DID_CANCEL);
}

} // namespace

// Two choices of two radio buttons each, with a check box between them.
TEST(TemplateDialog, RadioButtonsChooseOneOfTheirGroupOnly) {
    DialogTemplate t;
    t.cx = 100;
    t.cy = 80;
    // A "group" style starts a new group that runs to the next one: 201 and 202, then 203 alone,
    // then 204 and 205.
    t.controls = {
        {201, "radiobutton", 5, 60, 60, 8, "~First", {"group", "tabstop"}, 0, 0},
        {202, "radiobutton", 5, 50, 60, 8, "Second", {}, 0, 0},
        {203, "checkbox", 5, 40, 60, 8, "Other", {"group"}, 0, 0},
        {204, "radiobutton", 5, 30, 60, 8, "Third", {"group"}, 0, 0},
        {205, "radiobutton", 5, 20, 60, 8, "Fourth", {}, 0, 0},
    };
    ProbeDialog dialog(t);
    dialog.openWithoutWaiting();
    // Marks one button in each choice, so a click that reached across groups would show as a lost
    // mark.
    dialog.setChecked(201, true);
    dialog.setChecked(205, true);
    const auto click = [&dialog](int id) {
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(id)), Qt::LeftButton);
    };
    click(202);
    click(203);
    EXPECT_FALSE(dialog.isChecked(201));
    EXPECT_TRUE(dialog.isChecked(202));
    EXPECT_TRUE(dialog.isChecked(205)) << "the other choice keeps its button";
    // Takes the mark from 205 in its own group and leaves 202 and the check box as they were.
    click(204);
    EXPECT_TRUE(dialog.isChecked(202));
    EXPECT_TRUE(dialog.isChecked(203));
    EXPECT_FALSE(dialog.isChecked(205));
    // Just the three clicks are reported: neither the setChecked calls nor the buttons that lost
    // their mark, 201 and 205, add an entry.
    EXPECT_EQ(dialog.notifications,
              (std::vector<std::pair<int, int>>{{202, TemplateDialog::ControlChanged},
                                                {203, TemplateDialog::ControlChanged},
                                                {204, TemplateDialog::ControlChanged}}));
    EXPECT_EQ(static_cast<QAbstractButton*>(dialog.controlWidget(201))->text(), "&First");
}

TEST(TemplateDialog, StylesGiveStaticTextsColoursAndFonts) {
    DialogTemplate t;
    t.cx = 100;
    t.cy = 60;
    // A font style gives the point size, a dot and then the family. Colours are given by number,
    // and 2 and -2 come out as CLR_RED and CLR_WHITE.
    const QStringList nameStyles = {"center", "color:2",           "background:-2",
                                    "bold",   "font:15.Helvetica", "italic"};
    t.controls = {
        {1, "static", 5, 40, 90, 15, "Name", nameStyles, 0, 0},
        {2, "static", 5, 20, 90, 8, "Line", {"color:1"}, 0, 0},
        {3, "static", 5, 5, 90, 8, "Plain", {"color:x", "font:Helvetica"}, 0, 0},
    };
    ProbeDialog dialog(t);
    const QWidget* name = dialog.controlWidget(1);
    EXPECT_EQ(name->palette().color(QPalette::WindowText), Palette::color(CLR_RED));
    EXPECT_EQ(name->palette().color(QPalette::Window), Palette::color(CLR_WHITE));
    // Qt paints a child widget's background colour only when this is on, so setting the palette
    // alone would not show.
    EXPECT_TRUE(name->autoFillBackground());
    EXPECT_EQ(name->font().family(), "Helvetica");
    EXPECT_EQ(name->font().pointSize(), 15);
    EXPECT_TRUE(name->font().bold());
    EXPECT_TRUE(name->font().italic());

    const QWidget* line = dialog.controlWidget(2);
    EXPECT_EQ(line->palette().color(QPalette::WindowText), Palette::color(CLR_BLUE));
    EXPECT_FALSE(line->autoFillBackground());

    // Unreadable values leave the dialog's own look.
    const QWidget* plain = dialog.controlWidget(3);
    EXPECT_EQ(plain->palette().color(QPalette::WindowText),
              dialog.palette().color(QPalette::WindowText));
    EXPECT_EQ(plain->font(), dialog.font());
}

TEST(TemplateDialog, FrameWithoutTitleBarOpensCentredOnTheScreen) {
    DialogTemplate t;
    t.cx = 100;
    t.cy = 60;
    // Without the style the window keeps its frame, so the flag found below comes from "notitle".
    EXPECT_FALSE(ProbeDialog(t).windowFlags() & Qt::FramelessWindowHint);

    t.styles = {"notitle", "screencenter"};
    ProbeDialog dialog(t);
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    dialog.openWithoutWaiting();
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // Rectangle centres are rounded to whole pixels, and the length adds both directions, so one
    // pixel off in each still passes.
    EXPECT_LE((dialog.geometry().center() - centre).manhattanLength(), 2);
    dialog.endDialog(DID_CANCEL);
}

namespace {

// What it sees outlives it.
class TimerDialog : public TemplateDialog {
public:
    TimerDialog(const DialogTemplate& t, std::vector<int>& ticks, int& endings)
        : TemplateDialog(t), ticks_(ticks), endings_(endings) {}
    using TemplateDialog::startDialogTimer;
    using TemplateDialog::stopDialogTimer;

protected:
    void timer(int id) override { ticks_.push_back(id); }
    // Counts the calls and ignores the result passed in; the test reads that from the dialog
    // instead.
    void ended(int) override { ++endings_; }

private:
    std::vector<int>& ticks_;
    int& endings_;
};

} // namespace

TEST(TemplateDialog, TimersRepeatUntilStoppedOrTheDialogEnds) {
    DialogTemplate t;
    t.cx = 50;
    t.cy = 30;
    std::vector<int> ticks;
    int endings = 0;
    TimerDialog dialog(t, ticks, endings);
    dialog.openWithoutWaiting();
    dialog.startDialogTimer(7, 5);
    // The wait runs the event loop, without which no timer could fire. Two ticks are needed to
    // show that it repeats.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 5000));
    EXPECT_TRUE(std::all_of(ticks.begin(), ticks.end(), [](int id) { return id == 7; }));
    dialog.stopDialogTimer(7);
    // Emptied after the stop, so that earlier ticks do not count as late ones.
    ticks.clear();
    // Events keep running here, giving a timer that is still alive the chance to tick.
    QTest::qWait(30);
    EXPECT_TRUE(ticks.empty());

    dialog.startDialogTimer(8, 5);
    // Timer 8 is left running on purpose, so that ending the dialog is what has to stop it.
    dialog.endDialog(42);
    // Checked before events run again, so ended must have been called within endDialog, and once
    // only.
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(dialog.result(), 42);
    QTest::qWait(30);
    EXPECT_TRUE(ticks.empty());
}
