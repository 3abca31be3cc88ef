// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/interfacelanguage.h"

#include "core/languagetable.h"
#include "core/stringcatalogue.h"
#include "platform/print/printinglibrary.h"
#include "platform/system/qttranslations.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Checks that applying a catalogue's active module carries its language over to Qt's own
// translations and to the texts of the printing dialogs. Each test copies chosen modules into a
// directory of its own, loads the catalogue from there, chooses a module and calls apply, then
// reads the result back from QtTranslations and PrintingLibrary. Both are reached through static
// calls and outlive the fixture, so teardown resets them before the next test.
class InterfaceLanguageTest : public ::testing::Test {
protected:
    void TearDown() override {
        QtTranslations::install(QString());
        PrintingLibrary::setTexts(PrintingTexts());
    }

    // A program directory with only the modules of those indexes.
    void install(std::initializer_list<int> indexes) {
        const QDir bin(qEnvironmentVariable("CYCLARIN_BIN_DIR"));
        for (int index : indexes) {
            QFile file(bin.filePath(LanguageTable::libraryFileName(index)));
            // A fatal assertion leaves this helper but not the test that called it; loadModules is
            // then skipped as well.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            directory.write(LanguageTable::libraryFileName(index), file.readAll());
        }
        catalogue.loadModules(directory.path() + QLatin1Char('/'));
    }

    TestDirectory directory;
    StringCatalogue catalogue;
};

} // namespace

TEST_F(InterfaceLanguageTest, QtAndThePrintingDialogsSpeakTheActiveModulesLanguage) {
    install({LanguageTable::English, LanguageTable::German, LanguageTable::Catalan});
    catalogue.chooseActiveModule(LanguageTable::Catalan);
    InterfaceLanguage::apply(catalogue);
    EXPECT_EQ(QtTranslations::installedLanguage(), QStringLiteral("ca"));
    // The Catalan word is spelt like the English one, so this line alone cannot tell the two
    // languages apart; the title below does.
    EXPECT_EQ(PrintingLibrary::texts().paperLabel, QStringLiteral("Paper:"));
    EXPECT_EQ(PrintingLibrary::texts().pdfFileDialogTitle,
              QStringLiteral("Imprimeix en un fitxer PDF"));

    catalogue.chooseActiveModule(LanguageTable::German);
    InterfaceLanguage::apply(catalogue);
    EXPECT_EQ(QtTranslations::installedLanguage(), QStringLiteral("de"));
    // Filling in Q shows that the marker for the name survived translation and stands where German
    // wants it: last here, first in "Q (Standard)".
    EXPECT_EQ(PrintingLibrary::texts().jobSettingsTitle.arg(QStringLiteral("Q")),
              QStringLiteral("Auftragseinstellungen: Q"));
    EXPECT_EQ(PrintingLibrary::texts().defaultQueueLabel.arg(QStringLiteral("Q")),
              QStringLiteral("Q (Standard)"));
}

// The job settings' OK and Cancel read as the buttons of the module's own
// dialogs, with the same underlined letter.
TEST_F(InterfaceLanguageTest, JobSettingsButtonsAreTheModulesOwnOkAndCancel) {
    // The loop below activates each index up to Count, so a new language needs its index in this
    // list too.
    install({0, 1, 2, 3, 4});
    for (int index = 0; index < LanguageTable::Count; ++index) {
        SCOPED_TRACE(LanguageTable::libraryFileName(index).toStdString());
        catalogue.chooseActiveModule(index);
        InterfaceLanguage::apply(catalogue);
        const DialogTemplate* people = catalogue.dialogTemplate(1);
        ASSERT_NE(people, nullptr);
        QString ok, cancel;
        for (const ControlTemplate& control : people->controls) {
            // The buttons are found by id, so their order in the template does not matter. A
            // missing one leaves its text empty, and the tilde checks below fail.
            if (control.id == 12324)
                ok = control.text;
            if (control.id == 12325)
                cancel = control.text;
        }
        EXPECT_EQ(PrintingLibrary::texts().ok, ok);
        EXPECT_EQ(PrintingLibrary::texts().cancel, cancel);
        EXPECT_TRUE(ok.startsWith(QLatin1Char('~')));
        EXPECT_TRUE(cancel.startsWith(QLatin1Char('~')));
    }
}

TEST_F(InterfaceLanguageTest, AModuleThatDidNotLoadLeavesTheLanguageThatServesInstead) {
    install({LanguageTable::English});
    catalogue.chooseActiveModule(LanguageTable::Spanish); // no ESPANOL.DLL
    // German is put in first, so that the empty result below can only come from apply having
    // cleared it.
    QtTranslations::install(QStringLiteral("de"));
    InterfaceLanguage::apply(catalogue);
    EXPECT_TRUE(QtTranslations::installedLanguage().isEmpty());
    EXPECT_EQ(PrintingLibrary::texts().oneSided, QStringLiteral("One-sided"));
}
