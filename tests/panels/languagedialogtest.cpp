// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/languagedialog.h"

#include "core/commands.h"
#include "core/languagetable.h"
#include "core/stringcatalogue.h"
#include "teststate.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Runs the language dialog against a temporary program directory that holds only the modules a
// test installs, so missing languages can be tried out. A test first calls install(), which copies
// the modules and loads the catalogue, then usually chooses the active language, and only then
// opens the dialog. Clicks and keys go to the real widgets. The effects are seen in the catalogue
// and in the host's callbacks, which record the slots recomputed and count the repaints.
class LanguageDialogTest : public ::testing::Test {
protected:
    void SetUp() override { TestState::reset(); }

    // The program directory with the modules of those indexes.
    void install(const std::vector<int>& indexes) {
        // Copies real modules from the build's directory, so CYCLARIN_BIN_DIR has to be set.
        // loadModules() comes after the loop because it must find the files already in place; a
        // language that is not copied is then missing for the catalogue.
        const QDir bin(qEnvironmentVariable("CYCLARIN_BIN_DIR"));
        for (int index : indexes) {
            const QString name = LanguageTable::libraryFileName(index);
            QFile file(bin.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
            directory.write(name, file.readAll());
        }
        catalogue.loadModules(programDirectory());
    }
    QString programDirectory() const { return directory.path() + "/"; }

    std::unique_ptr<LanguageDialog> open(int displayed = 0) {
        // displayed is the number of persons shown: with 2, a language change asks for slots 1 and
        // 2. The callbacks capture the fixture, so the dialog must not outlive it.
        LanguageDialogHost host{displayed, [this](int slot) { recomputed.push_back(slot); },
                                [this] { ++repaints; }};
        auto dialog = std::make_unique<LanguageDialog>(catalogue, host);
        // Returns at once with the dialog running, so the test can click and type into it and read
        // endId() afterwards.
        dialog->openWithoutWaiting();
        return dialog;
    }
    static QTableWidget* set(LanguageDialog& dialog) {
        return static_cast<QTableWidget*>(dialog.controlWidget(LanguageDialog::Languages));
    }
    // Rows count from 1, as in the value set, while the table widget counts from 0. The click goes
    // to the viewport because item rectangles are given in its coordinates.
    static void clickRow(LanguageDialog& dialog, int row) {
        QTableWidget* table = set(dialog);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(row - 1, 0)).center());
    }
    static void ok(LanguageDialog& dialog) {
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(DID_OK)),
                          Qt::LeftButton);
    }

    TestDirectory directory;
    StringCatalogue catalogue;
    std::vector<int> recomputed;
    int repaints = 0;
};

TEST_F(LanguageDialogTest, ShowsTheFiveNamesWithMissingModulesDisabled) {
    // Four of the five modules are installed. The one left out has index 2, which is row 3 of the
    // value set, since row is index + 1; German with index 1 is row 2.
    install({LanguageTable::English, LanguageTable::German, LanguageTable::Spanish,
             LanguageTable::Catalan});
    catalogue.chooseActiveModule(LanguageTable::German);
    auto dialog = open();
    for (int index = 0; index < 5; ++index)
        EXPECT_EQ(set(*dialog)->item(index, 0)->text(), LanguageTable::displayName(index));
    EXPECT_EQ(set(*dialog)->item(3, 0)->text(), QString::fromUtf8("Espa\xc3\xb1ol"));
    EXPECT_TRUE(dialog->isValueSetItemDisabled(LanguageDialog::Languages, 3, 1));
    EXPECT_FALSE(dialog->isValueSetItemDisabled(LanguageDialog::Languages, 2, 1));
    // German is the current language.
    EXPECT_EQ(dialog->selectedValueSetItem(LanguageDialog::Languages).row, 2);

    // A click on a disabled row must not move the selection away from the current language.
    clickRow(*dialog, 3);
    EXPECT_EQ(dialog->selectedValueSetItem(LanguageDialog::Languages).row, 2);
}

// Tab goes from the languages on to OK, the dialog's one button, and back;
// the arrow keys move between the languages.
TEST_F(LanguageDialogTest, TabReachesOk) {
    install({0, 1, 2, 3, 4});
    auto dialog = open();
    dialog->show();
    // Qt reports a focus widget only for the active window, so without this call focusWidget()
    // could be null below.
    QApplication::setActiveWindow(dialog.get());
    set(*dialog)->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), set(*dialog));
    std::vector<QWidget*> reached;
    // Two presses are enough for the full circle: the first has to leave the table for OK instead
    // of moving between its cells, the second has to come back.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(reached, (std::vector<QWidget*>{dialog->controlWidget(DID_OK), set(*dialog)}));
    set(*dialog)->setCurrentCell(0, 0);
    QTest::keyClick(set(*dialog), Qt::Key_Down);
    EXPECT_EQ(set(*dialog)->currentRow(), 1);
}

TEST_F(LanguageDialogTest, OkSwitchesToGermanAndRecomputesTheDisplayedPersons) {
    install({LanguageTable::English, LanguageTable::German});
    catalogue.chooseActiveModule(LanguageTable::English);
    // Fills the tables from the English module so that the month name checked next is a known
    // starting point. The test does not call this again after OK, so the German names below show
    // that the dialog reloads the tables itself.
    catalogue.reloadTables();
    ASSERT_EQ(catalogue.monthName(3), "March");
    auto dialog = open(2);
    clickRow(*dialog, 2);
    ok(*dialog);

    EXPECT_EQ(dialog->endId(), DID_OK);
    EXPECT_EQ(catalogue.languageIndex(), LanguageTable::German);
    EXPECT_EQ(catalogue.monthName(3), QString::fromUtf8("M\xc3\xa4rz"));
    EXPECT_EQ(catalogue.wordForDays(), "Tage");
    // The cached dialog template must come from the new module too, or dialogs opened later would
    // still appear in the old language.
    EXPECT_EQ(catalogue.dialogTemplate(1)->title, catalogue.activeModule()->dialog(1)->title);
    // Slots are recomputed in rising order from 1 up to the number displayed, and the repaint is
    // asked for once, not once per person.
    EXPECT_EQ(recomputed, (std::vector<int>{1, 2}));
    EXPECT_EQ(repaints, 1);
}

TEST_F(LanguageDialogTest, TheSameLanguageOrAVanishedFileOnlyRepaints) {
    install({LanguageTable::English, LanguageTable::German});
    catalogue.chooseActiveModule(LanguageTable::English);
    auto same = open(3);
    ok(*same);
    EXPECT_EQ(catalogue.languageIndex(), LanguageTable::English);

    // The module was there when the catalogue was loaded and disappears only now, so the switch
    // cannot succeed when OK is clicked. The dialog still ends normally and the old language stays
    // active.
    QFile::remove(directory.file("DEUTSCH.DLL"));
    auto gone = open(3);
    clickRow(*gone, 2);
    ok(*gone);
    EXPECT_EQ(gone->endId(), DID_OK);
    EXPECT_EQ(catalogue.languageIndex(), LanguageTable::English);
    // Three persons are displayed, but their texts depend on the language, and that has not
    // changed, so no slot is recomputed. The two repaints are one for each dialog.
    EXPECT_TRUE(recomputed.empty());
    EXPECT_EQ(repaints, 2);
}

TEST_F(LanguageDialogTest, ClosingWithoutOkChangesNothing) {
    install({LanguageTable::English, LanguageTable::German});
    catalogue.chooseActiveModule(LanguageTable::English);
    catalogue.reloadTables();
    auto dialog = open(1);
    // Selecting German is only a choice inside the dialog; Escape drops it, because the switch is
    // made by OK alone.
    clickRow(*dialog, 2);
    QTest::keyClick(set(*dialog), Qt::Key_Escape);
    EXPECT_EQ(dialog->endId(), DID_CANCEL);
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(catalogue.languageIndex(), LanguageTable::English);
    EXPECT_EQ(catalogue.monthName(3), "March");
    EXPECT_TRUE(recomputed.empty());
    EXPECT_EQ(repaints, 0);
}

// The value set follows the language table: a module written for another number of languages
// still shows one row for each, as high as its own rows, and the OK button below stays put.
TEST(LanguageDialogRows, FollowTheTableWhateverTheModuleSays) {
    StringCatalogue catalogue;
    // No module is loaded here, so the template is the one the catalogue has by itself.
    const DialogTemplate& english = *catalogue.dialogTemplate(DIALOG_LANGUAGE);
    const ControlTemplate& set = *english.control(LanguageDialog::Languages);
    ASSERT_EQ(set.columns, 1);
    // One row fewer is tried below, so there have to be at least two for a row to be left.
    ASSERT_GT(set.rows, 1);
    const int rowHeight = set.cy / set.rows;
    const int okY = english.control(DID_OK)->y;

    DialogTemplate above = english;
    // A control that starts exactly at the upper edge of the value set, since y counts from the
    // bottom of the dialog. It shows whether controls above the set move along when its height
    // changes.
    ControlTemplate below;
    below.id = 999;
    below.y = set.y + set.cy;
    below.cy = 8;
    above.controls.push_back(below);
    // Covers the unchanged number, one more, one fewer, and the length of the real language table.
    for (const int rows : {set.rows, set.rows + 1, set.rows - 1, LanguageTable::Count}) {
        SCOPED_TRACE(rows);
        const DialogTemplate adapted = LanguageDialog::withRows(above, rows);
        const ControlTemplate& languages = *adapted.control(LanguageDialog::Languages);
        EXPECT_EQ(languages.rows, rows);
        EXPECT_EQ(languages.columns, 1);
        EXPECT_EQ(languages.y, set.y);
        EXPECT_EQ(languages.cy, rows * rowHeight);
        // The dialog grows or shrinks by the same amount as the set. With one more row both become
        // one rowHeight higher and the added control moves up by that much, while the lower edge
        // of the set and the OK button keep their y.
        EXPECT_EQ(adapted.cy, english.cy + (rows - set.rows) * rowHeight);
        EXPECT_EQ(adapted.control(DID_OK)->y, okY);
        EXPECT_EQ(adapted.control(999)->y, languages.y + languages.cy);
    }
}

} // namespace
