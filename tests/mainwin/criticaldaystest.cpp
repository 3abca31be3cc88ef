// SPDX-License-Identifier: GPL-3.0-or-later
// The critical days' window of the main window: its command and menu item,
// following the chart, setting its current day, and coming back at start.
#include "chart/chartwindow.h"
#include "core/interfacelanguage.h"
#include "core/languagetable.h"
#include "core/processstate.h"
#include "core/stringcatalogue.h"
#include "mainwindowfixture.h"
#include "panels/criticaldayswindow.h"
#include "panels/languagedialog.h"
#include "platform/dialog/listpanel.h"
#include "platform/dialog/savefiledialog.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// Drives the critical days' window through the main window's commands and checks what it lists,
// how it moves the chart and what the profile keeps of it. SetUp loads the language modules and
// chooses English before a test opens its window. A test stores its persons, opens the main window
// and then sends the command, draining posted messages before it reads the result. Dialogs are
// answered by static hooks, which TearDown removes before the base fixture cleans up.
class CriticalDaysTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        ProcessState& state = ProcessState::instance();
        state.programDirectory = qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/');
        state.catalogue.loadModules(state.programDirectory);
        state.catalogue.chooseActiveModule(LanguageTable::English);
    }
    void TearDown() override {
        TemplateDialog::setModalRunner(nullptr);
        SaveFileDialog::setAnswerer(nullptr);
        MainWindowFixture::TearDown();
    }

    CriticalDaysWindow& openWindow() {
        command(CMD_CRITICAL_DAYS);
        drain();
        CriticalDaysWindow* shown = window->criticalDays();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    // One person can have several rows, so repeats are removed. Sorting makes the result
    // independent of the order in which the days fall.
    QStringList namesListed() const {
        QStringList listed;
        const ListPanel& panel = *window->criticalDays()->panel();
        for (int row = 0; row < panel.rowCount(); ++row)
            listed << panel.row(row)[CriticalDaysWindow::NameColumn];
        listed.removeDuplicates();
        listed.sort();
        return listed;
    }
};

TEST_F(CriticalDaysTest, CtrlKOpensItForTheChartFromItsCurrentDay) {
    storePersons(2);
    open();
    CriticalDaysWindow& shown = openWindow();
    EXPECT_TRUE(shown.isVisible());
    const DayNumber today = Calendar::dayNumber(Today);
    EXPECT_EQ(window->chart()->currentDay(), today);
    ASSERT_FALSE(shown.days().empty());
    EXPECT_GE(shown.days().front().day, today);
    // The list covers 30 days counted from today, so the last day it may hold is today + 29.
    EXPECT_LT(shown.days().back().day, today + 30);
    EXPECT_EQ(namesListed(), (QStringList{"P1", "P2"}));
}

TEST_F(CriticalDaysTest, ARowBecomesTheCurrentDayAsGoToDateDoesIt) {
    storePersons(1);
    open();
    CriticalDaysWindow& shown = openWindow();
    // Guards the index 2 used below.
    ASSERT_GE(shown.days().size(), 3U);
    // Copied before the row is activated, because the list then starts anew from the chosen day.
    const DayNumber chosen = shown.days()[2].day;
    shown.activateRow(2);
    drain();
    ChartWindow& chart = *window->chart();
    EXPECT_EQ(chart.currentDay(), chosen);
    // The chosen day is placed a quarter of the way into the chart, in whole days: with 31 days
    // shown, 31 / 4 is 7, so seven days come before it.
    EXPECT_EQ(chart.firstDay(), chosen - chart.days() / 4);
    EXPECT_EQ(shown.days().front().day, chosen);
}

TEST_F(CriticalDaysTest, FollowsARemovedPersonAndALanguageSwitch) {
    storePersons(3);
    open();
    openWindow();
    // The remove command acts on the shared selection, so this is what makes P2 the person to go.
    ChartVariables::shared().selectedPerson = 2;
    command(CMD_REMOVE_PERSON);
    drain();
    EXPECT_EQ(namesListed(), (QStringList{"P1", "P3"}));

    // Chooses Dutch and clicks OK in place of the user. The open window must then take its title
    // from the new language.
    TemplateDialog::setModalRunner([](TemplateDialog& dialog) {
        const auto item = LanguageDialog::itemOf(LanguageTable::Dutch);
        dialog.selectValueSetItem(LanguageDialog::Languages, item.row, item.column);
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(DID_OK)),
                          Qt::LeftButton);
        return DID_CANCEL;
    });
    command(CMD_LANGUAGE);
    drain();
    EXPECT_EQ(window->criticalDays()->title(), QStringLiteral("Kritieke dagen"));
}

TEST_F(CriticalDaysTest, AnOpenWindowOpensAgainAtTheNextStart) {
    storePersons(1);
    open();
    openWindow();
    command(CMD_EXIT);
    drain();
    // Read after the exit command has been handled, which is when the window's state and position
    // are in the profile.
    const QByteArray saved = savedProfile();
    EXPECT_TRUE(saved.contains("CriticalVisible=1")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("CriticalPos=")) << saved.toStdString();
    // Destroys the first main window, so the second open() can know of the critical days only from
    // the profile.
    window.reset();
    drain();
    open();
    ASSERT_NE(window->criticalDays(), nullptr);
    EXPECT_TRUE(window->criticalDays()->isVisible());

    // Closed, it stays closed.
    window->criticalDays()->send(WM_CLOSE);
    command(CMD_EXIT);
    drain();
    EXPECT_TRUE(savedProfile().contains("CriticalVisible=0"));
}

TEST_F(CriticalDaysTest, TheMenusExportItemRunsTheExport) {
    storePersons(1);
    open();
    int asked = 0;
    // Counts the requests in place of a real file dialog and hands back a default Answer.
    SaveFileDialog::setAnswerer([&](const SaveFileDialog::Request&) {
        ++asked;
        return SaveFileDialog::Answer{};
    });
    command(CMD_EXPORT);
    EXPECT_EQ(asked, 1);
}

} // namespace
