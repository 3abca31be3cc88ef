// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stringcatalogue.h"

#include "core/languagetable.h"
#include "core/processstate.h"
#include "core/textids.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sys/stat.h>

namespace {

// A program directory holding only the named modules, as shipped.
void installModules(const TestDirectory& dir, const QList<int>& indexes) {
    // Loads of this directory find the listed modules and no others, so the list alone decides
    // which fallback applies; an empty list leaves the directory without any module.
    for (int i : indexes)
        dir.write(LanguageTable::libraryFileName(i),
                  shippedFile(LanguageTable::libraryFileName(i)));
}

// The directory is made even for an empty list, so a lookup can meet a place that exists but holds
// no module. The sources come from the directory named by CYCLARIN_BIN_DIR, which must be set.
// QFile::copy does not overwrite, so each target name must still be free.
void copyModules(const QString& directory, const QList<int>& indexes) {
    QDir().mkpath(directory);
    for (int i : indexes) {
        const QString name = LanguageTable::libraryFileName(i);
        QFile::copy(QDir(qEnvironmentVariable("CYCLARIN_BIN_DIR")).filePath(name),
                    QDir(directory).filePath(name));
    }
}

// One row of the fallback table: which modules lie in the directory, which language is asked for
// and which module must then serve.
struct ChoiceCase {
    const char* name;
    QList<int> present;
    int languageIndex;
    int expectedActive; // -1: the built-in set
};

class ModuleChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The module that serves and the language asked for are separate results. With modules 1 and 2
// present and 4 wanted, module 1 becomes active while languageIndex() stays 4, so the user's
// choice survives a missing file.
TEST_P(ModuleChoice, FallsBackInTheFixedOrderAndKeepsTheIndex) {
    const ChoiceCase& c = GetParam();
    TestDirectory dir;
    installModules(dir, c.present);
    StringCatalogue catalogue;
    catalogue.loadModules(dir.path());
    catalogue.chooseActiveModule(c.languageIndex);
    EXPECT_EQ(catalogue.activeModuleIndex(), c.expectedActive);
    EXPECT_EQ(catalogue.languageIndex(), c.languageIndex);
}

// The wanted module wins if it is there, otherwise the lowest loaded one in these cases, and -1
// when nothing is loaded. The last argument turns each row's name into the test's name, so names
// must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleChoice,
                         ::testing::Values(ChoiceCase{"AllPresent", {0, 1, 2, 3, 4}, 2, 2},
                                           ChoiceCase{"OnlyCatalanForEnglish", {4}, 0, 4},
                                           ChoiceCase{
                                               "CatalanWantedGermanFirstLoaded", {1, 2}, 4, 1},
                                           ChoiceCase{"NoModuleAtAll", {}, 1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// No loadModules() call is made, so every text here has to come from the built-in set. Month
// numbers count from 1, weekday numbers from 0 with Monday first, which makes 6 Sunday.
TEST(StringCatalogue, WithoutModulesTheBuiltInEnglishSetServesWithItsSpellingMended) {
    StringCatalogue catalogue;
    catalogue.chooseActiveModule(0);
    catalogue.reloadTables();
    EXPECT_EQ(catalogue.monthName(10), QStringLiteral("October"));
    EXPECT_EQ(catalogue.weekdayAbbreviation(6), QStringLiteral("Su"));
    EXPECT_EQ(catalogue.wordForDays(), QStringLiteral("Days"));
    // Only the fragment with the mended spelling is compared, so the rest of the text may change
    // without breaking the test.
    EXPECT_TRUE(catalogue.loadText(3002, 256).contains(QStringLiteral("feeling well")));
    EXPECT_TRUE(catalogue.loadText(3011, 256).contains(QStringLiteral("thoughts")));
    EXPECT_NE(catalogue.dialogTemplate(1), nullptr);
    EXPECT_NE(catalogue.menuTemplate(1), nullptr);
}

// The widths checked are 10 characters for a month name, 2 for a weekday and 15 for the word for
// days. loadText() counts the end mark in its size as a C buffer does: a size of 4 leaves room for
// the three letters of "Jan".
TEST(StringCatalogue, TextsAreCutToTheBufferAndTablesToTheirWidth) {
    TestDirectory dir;
    // A module may hold just a few texts and still load. Text 1024 becomes the first month, 1040
    // the first weekday and 1056 the word for days, and each is longer than its table allows.
    dir.write(QStringLiteral("ENGLISH.DLL"),
              R"({"format":"cyclarin-language-module","version":1,"strings":{
                  "1024":"Januaryyyyy","1040":"Mon","1056":"Dayssssssssssssssss"}})");
    StringCatalogue catalogue;
    catalogue.loadModules(dir.path());
    catalogue.chooseActiveModule(0);
    catalogue.reloadTables();
    EXPECT_EQ(catalogue.monthName(1), QStringLiteral("Januaryyyy"));
    EXPECT_EQ(catalogue.weekdayAbbreviation(0), QStringLiteral("Mo"));
    EXPECT_EQ(catalogue.wordForDays().size(), 15);
    EXPECT_EQ(catalogue.loadText(1024, 4), QStringLiteral("Jan"));
    // A text the module lacks comes from the built-in English set, or is
    // empty where the caller wants it so.
    EXPECT_EQ(catalogue.monthName(2), QStringLiteral("February"));
    // A null QString equals an empty one in Qt, so this accepts either.
    EXPECT_EQ(catalogue.loadText(5000, 255, StringCatalogue::MissingText::Empty), QString());
}

TEST(StringCatalogue, DamagedModulesCountAsNotLoaded) {
    // The damage moves from the whole text inwards: no JSON, another format name, a wrong type for
    // "strings", a key that is no number, a value that is no string, and then single fields of
    // dialogs and menus. The id 65536 is the first one that does not fit into 16 bits.
    const std::vector<QByteArray> damaged{
        "not json at all",
        R"({"format":"something else","strings":{}})",
        R"({"format":"cyclarin-language-module","strings":[]})",
        R"({"format":"cyclarin-language-module","strings":{"abc":"x"}})",
        R"({"format":"cyclarin-language-module","strings":{"1024":5}})",
        R"({"format":"cyclarin-language-module","strings":{},"dialogs":{"1":{"x":1,"y":1,"cx":1,"cy":1,"controls":[{"id":1,"class":"bomb","x":0,"y":0,"cx":1,"cy":1}]}}})",
        R"({"format":"cyclarin-language-module","strings":{},"dialogs":{"1":{"x":"1","y":1,"cx":1,"cy":1,"controls":[]}}})",
        R"({"format":"cyclarin-language-module","strings":{},"menus":{"1":[{"id":-4,"text":"x"}]}})",
        // Numbers far outside an int, or not whole, are refused before
        // anything converts them.
        R"({"format":"cyclarin-language-module","strings":{},"menus":{"1":[{"id":1e99,"text":"x"}]}})",
        R"({"format":"cyclarin-language-module","strings":{},"menus":{"1":[{"id":-1e99,"text":"x"}]}})",
        R"({"format":"cyclarin-language-module","strings":{},"menus":{"1":[{"id":65536,"text":"x"}]}})",
        R"({"format":"cyclarin-language-module","strings":{},"menus":{"1":[{"id":2.5,"text":"x"}]}})",
        R"({"format":"cyclarin-language-module","strings":{"99999999999999999999":"x"}})",
        R"({"format":"cyclarin-language-module","strings":{},"dialogs":{"1":{"x":1,"y":1e308,"cx":1,"cy":1,"controls":[]}}})",
    };
    // Each text gets its own directory and catalogue, so nothing loaded in one round can serve in
    // the next. No other module is written, which leaves the built-in set as the only fallback.
    for (const QByteArray& json : damaged) {
        TestDirectory dir;
        dir.write(QStringLiteral("DEUTSCH.DLL"), json);
        StringCatalogue catalogue;
        catalogue.loadModules(dir.path());
        // Index 1 is the module in DEUTSCH.DLL. The JSON goes into the message because all rounds
        // fail at the same line.
        EXPECT_FALSE(catalogue.isLoaded(1)) << json.constData();
        catalogue.chooseActiveModule(1);
        // A damaged module must count like an absent one: choosing German gives -1 and the texts
        // come from the built-in English set.
        EXPECT_EQ(catalogue.activeModuleIndex(), -1);
        EXPECT_EQ(catalogue.loadText(TextId::LegendTitle, 32), QStringLiteral("Legend"));
    }
}

// The three names cover a regular file, a directory and a FIFO. The English module must load
// although its neighbours cannot be read.
TEST(StringCatalogue, AModuleThatIsNotARegularFileIsNotOpened) {
    TestDirectory dir;
    installModules(dir, {0});
    // These preparations are asserted, since without the directory or the FIFO the modules would
    // be merely absent and the checks below would hold for the wrong reason.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("DEUTSCH.DLL")));
    // Opening a FIFO for reading would wait for a writer for ever.
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(dir.file(QStringLiteral("NEDERLAN.DLL"))).constData(), 0600), 0);
    StringCatalogue catalogue;
    catalogue.loadModules(dir.path());
    EXPECT_TRUE(catalogue.isLoaded(0));
    EXPECT_FALSE(catalogue.isLoaded(1));
    EXPECT_FALSE(catalogue.isLoaded(2));
    // The directory must still be there after loading, neither removed nor replaced.
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("DEUTSCH.DLL"))).isDir());
}

// A change succeeds only for another language whose file is present at the time of the call, and a
// refused change leaves the language as it was.
TEST(StringCatalogue, ChangeOfLanguageNeedsTheFileAndReloadsTheTables) {
    TestDirectory dir;
    installModules(dir, {0, 1});
    StringCatalogue catalogue;
    catalogue.loadModules(dir.path());
    catalogue.chooseActiveModule(0);
    // The three refusals have different causes: 0 is already chosen, 5 lies past the last index,
    // and 2 has no file in this directory.
    EXPECT_FALSE(catalogue.changeLanguage(0));
    EXPECT_FALSE(catalogue.changeLanguage(5));
    EXPECT_FALSE(catalogue.changeLanguage(2));
    EXPECT_TRUE(catalogue.changeLanguage(1));
    EXPECT_EQ(catalogue.languageIndex(), 1);
    // No reloadTables() call comes before this, so changeLanguage() itself must have refreshed the
    // month names.
    EXPECT_EQ(catalogue.monthName(3), QStringLiteral("März"));
    // English was loaded before its file went away. The refusal below shows that the file is
    // looked for again at each change, and that having been loaded once is not enough.
    QFile::remove(dir.file(QStringLiteral("ENGLISH.DLL")));
    EXPECT_FALSE(catalogue.changeLanguage(0));
    EXPECT_EQ(catalogue.languageIndex(), 1);
}

// What a preload read is what a catalogue and its loadModules() of the same
// directory get; another directory is read as it is, and the modules are
// taken once.
TEST(StringCatalogue, APreloadServesTheSameDirectoryOnce) {
    TestDirectory preloaded;
    installModules(preloaded, {1, 3});
    TestDirectory other;
    installModules(other, {2});
    // Gives the loaded indexes in ascending order, so they can be compared with a plain list.
    const auto loaded = [](const StringCatalogue& catalogue) {
        QList<int> indexes;
        for (int i = 0; i < StringCatalogue::ModuleCount; ++i)
            if (catalogue.isLoaded(i))
                indexes << i;
        return indexes;
    };

    StringCatalogue::preload(preloaded.path());
    StringCatalogue first;
    // Before loadModules() the catalogue still speaks English, although the preloaded directory
    // holds only modules 1 and 3; a preload alone must not change any text.
    EXPECT_EQ(first.monthName(3), QStringLiteral("March"));
    first.loadModules(preloaded.path());
    EXPECT_EQ(loaded(first), (QList<int>{1, 3}));
    EXPECT_EQ(first.moduleDirectory(), StringCatalogue::moduleDirectoryFor(preloaded.path()));
    // Taken: a second catalogue reads the files again, and sees them as they are now.
    QFile::remove(preloaded.file(LanguageTable::libraryFileName(3)));
    // Had the preload been kept, module 3 would still show up here after its file was removed.
    StringCatalogue second;
    second.loadModules(preloaded.path());
    EXPECT_EQ(loaded(second), (QList<int>{1}));

    // This preload is for a directory that the third catalogue does not ask for, so its modules 1
    // and 3 must not appear in the result.
    StringCatalogue::preload(preloaded.path());
    StringCatalogue third;
    third.loadModules(other.path());
    EXPECT_EQ(loaded(third), (QList<int>{2}));
}

// An installed tree: the executable in bin/, the modules in
// share/cyclarin/ beside it; either may hold modules.
struct LookupCase {
    const char* name;
    // Modules put into bin/, next to where the executable would be.
    QList<int> beside;
    // Modules put into share/cyclarin/.
    QList<int> installed;
    // Relative to the root and without the closing slash, which the test adds.
    const char* expectedDirectory;
    int activeForGerman; // the active module when German is asked for
};

class ModuleLookup : public ::testing::TestWithParam<LookupCase> {};

// Loading is given only the bin directory; the catalogue has to find share/cyclarin from there by
// itself. moduleDirectory() tells which of the two was taken.
TEST_P(ModuleLookup, BesideTheExecutableFirstThenTheInstalledDirectory) {
    const LookupCase& c = GetParam();
    TestDirectory root;
    const QString bin = root.file(QStringLiteral("bin"));
    const QString share = root.file(QStringLiteral("share/cyclarin"));
    copyModules(bin, c.beside);
    copyModules(share, c.installed);

    StringCatalogue catalogue;
    catalogue.loadModules(bin + u'/');
    catalogue.chooseActiveModule(1);
    EXPECT_EQ(catalogue.moduleDirectory(),
              root.file(QString::fromLatin1(c.expectedDirectory)) + u'/');
    EXPECT_EQ(catalogue.activeModuleIndex(), c.activeForGerman);
}

// In PortableCopyWins a single module in bin shuts out all five in share, so German falls back to
// index 4 although the German file exists in the other place. With no module in either, the
// directory stays bin and the built-in set serves.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModuleLookup,
    ::testing::Values(LookupCase{"BuildCopy", {0, 1, 2, 3, 4}, {}, "bin", 1},
                      LookupCase{"InstalledCopy", {}, {0, 1, 2, 3, 4}, "share/cyclarin", 1},
                      // Modules are never mixed from the two places.
                      LookupCase{"PortableCopyWins", {4}, {0, 1, 2, 3, 4}, "bin", 4},
                      LookupCase{"NoModuleAnywhere", {}, {}, "bin", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// bin exists but is empty, so the modules come from share/cyclarin. If the change of language
// looked in bin, it would find no German file and return false.
TEST(StringCatalogue, ChangeOfLanguageLooksWhereTheModulesWereFound) {
    TestDirectory root;
    const QString share = root.file(QStringLiteral("share/cyclarin"));
    QDir().mkpath(root.file(QStringLiteral("bin")));
    copyModules(share, {0, 1});
    StringCatalogue catalogue;
    catalogue.loadModules(root.file(QStringLiteral("bin/")));
    catalogue.chooseActiveModule(0);
    ASSERT_TRUE(catalogue.changeLanguage(1));
    EXPECT_EQ(catalogue.monthName(3), QStringLiteral("März"));
}

// The comparison runs from English to the translation: a text, dialog or menu that English has
// must exist in each module, while extra entries in a module go unnoticed.
TEST(LanguageModules, EveryModuleHasEverythingTheEnglishSetHas) {
    StringCatalogue reference;
    const LanguageModule& english = reference.builtInEnglish();
    // With an empty reference the loops below would have nothing to compare and would pass.
    ASSERT_FALSE(english.strings().empty());
    for (int i = 0; i < LanguageTable::Count; ++i) {
        const QString file = LanguageTable::libraryFileName(i);
        const auto module = LanguageModule::fromJson(shippedFile(file));
        ASSERT_NE(module, nullptr) << file.toStdString();
        for (const auto& [id, text] : english.strings()) {
            const auto translated = module->text(id);
            // An assertion and not an expectation, because the next line dereferences the
            // optional.
            ASSERT_TRUE(translated.has_value()) << file.toStdString() << " lacks text " << id;
            EXPECT_FALSE(translated->isEmpty()) << file.toStdString() << " text " << id;
        }
        for (const auto& [id, dialog] : english.dialogs()) {
            const DialogTemplate* other = module->dialog(id);
            ASSERT_NE(other, nullptr) << file.toStdString() << " lacks dialog " << id;
            ASSERT_EQ(other->controls.size(), dialog.controls.size())
                << file.toStdString() << " dialog " << id;
            // Controls are matched by position, so their order counts as well as their ids and
            // classes. The wording may differ, but a control with text in English must have text
            // here, and one without must have none. The size check above keeps the index valid.
            for (size_t c = 0; c < dialog.controls.size(); ++c) {
                EXPECT_EQ(other->controls[c].id, dialog.controls[c].id);
                EXPECT_EQ(other->controls[c].controlClass, dialog.controls[c].controlClass);
                EXPECT_EQ(other->controls[c].text.isEmpty(), dialog.controls[c].text.isEmpty())
                    << file.toStdString() << " dialog " << id << " control "
                    << dialog.controls[c].id;
            }
        }
        for (const auto& [id, menu] : english.menus()) {
            const MenuTemplate* other = module->menu(id);
            ASSERT_NE(other, nullptr);
            ASSERT_EQ(other->items.size(), menu.items.size());
            // Menu items are matched by position too; a translation that moves an item fails even
            // if all ids are present.
            for (size_t m = 0; m < menu.items.size(); ++m)
                EXPECT_EQ(other->items[m].id, menu.items[m].id);
        }
    }
    // The built-in set is the shipped English module.
    EXPECT_EQ(LanguageModule::fromJson(shippedFile(QStringLiteral("ENGLISH.DLL")))->strings(),
              english.strings());
}

// The texts of the critical days' window and calendar file: none may be
// left in English in another module, except words that are the same there.
TEST(LanguageModules, TheCriticalDaysTextsAreTranslated) {
    StringCatalogue reference;
    const LanguageModule& english = reference.builtInEnglish();
    // Texts that are spelled alike in English and the given language. The check below works both
    // ways, so an entry has to be removed again once its translation differs.
    const std::map<int, std::set<int>> sameWord = {
        {LanguageTable::German, {TextId::FirstCycleWord + 1, TextId::CriticalNameHeading}},
        {LanguageTable::Spanish, {TextId::CriticalDouble + 1}},
        {LanguageTable::Catalan, {TextId::CriticalDouble + 1}},
    };
    for (int i = 0; i < LanguageTable::Count; ++i) {
        // English compared with itself would be equal throughout.
        if (i == LanguageTable::English)
            continue;
        const QString file = LanguageTable::libraryFileName(i);
        const auto module = LanguageModule::fromJson(shippedFile(file));
        ASSERT_NE(module, nullptr) << file.toStdString();
        const auto same = sameWord.find(i);
        // Both ends are included, and each id between them must exist in English; a gap in the
        // numbering fails the assertion below.
        for (int id = TextId::CriticalDaysTitle; id <= TextId::CalendarNotAFileMessage; ++id) {
            const bool mayBeSame = same != sameWord.end() && same->second.count(id) > 0;
            ASSERT_TRUE(english.text(id).has_value()) << id;
            // Equality must match the exception list exactly: an untranslated text fails, and so
            // does a listed word that is no longer the same.
            EXPECT_EQ(module->text(id) == english.text(id), mayBeSame)
                << file.toStdString() << " text " << id << ": "
                << module->text(id).value_or(QString()).toStdString();
        }
    }
}

TEST(LanguageTable, DisplayNamesAreUnicode) {
    EXPECT_EQ(LanguageTable::displayName(3), QString::fromUtf8("Español"));
    EXPECT_EQ(LanguageTable::displayName(4), QString::fromUtf8("Català"));
}

// What a new row must bring: a flag that is compiled in, a code of its own that --language
// finds, and country codes that no other row claims.
TEST(LanguageTable, EveryRowHasItsFlagItsCodeAndItsCountries) {
    // Collects the country codes over all rows, so a code claimed twice is reported at the second
    // row.
    QSet<int> countries;
    for (int index = 0; index < LanguageTable::Count; ++index) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(Resources::bitmap(LanguageTable::flagBitmap(index)).isNull());
        EXPECT_EQ(LanguageTable::indexOfCode(LanguageTable::code(index)), index);
        // A zero in the list stands for no country and may occur in many rows.
        for (int country : LanguageRows[index].countries)
            if (country != 0) {
                EXPECT_FALSE(countries.contains(country)) << country;
                countries.insert(country);
                EXPECT_EQ(LanguageTable::languageOfCountry(country), index);
            }
    }
    // A code without a row gives no index, and an index one past the last row falls back to the
    // English flag.
    EXPECT_EQ(LanguageTable::indexOfCode(u"fr"), std::nullopt);
    EXPECT_EQ(LanguageTable::flagBitmap(LanguageTable::Count), BitmapId::EnglishFlag);
}

} // namespace
