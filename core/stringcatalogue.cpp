// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stringcatalogue.h"

#include "core/languagetable.h"
#include "core/textids.h"
#include "platform/system/characters.h"
#include "resources/resources.h"

#include <QDir>
#include <QFileInfo>
#include <future>
#include <mutex>
#include <optional>

// What preload() reads, taken once each by the catalogue and its loadModules().
struct StringCatalogue::Modules {
    // The directory as it was passed to preload(). loadModules() compares it with its own argument
    // to decide whether this result may be used.
    QString programDirectory;
    QString moduleDirectory;
    // Moved out by the first catalogue constructed; it is null from then on, and later catalogues
    // read the set themselves.
    std::unique_ptr<LanguageModule> builtIn;
    // Emptied once taken. An engaged optional whose pointers are null means that the modules were
    // looked for and did not load, which is different from already handed over.
    std::optional<std::array<std::unique_ptr<LanguageModule>, ModuleCount>> modules;
};

namespace {

// Guards both the future below and the result kept in preloadedModules(). The worker itself never
// takes it, so waiting for the worker while holding it cannot deadlock.
std::mutex preloadMutex;
std::future<std::unique_ptr<StringCatalogue::Modules>>& preloaded() {
    static std::future<std::unique_ptr<StringCatalogue::Modules>> modules;
    return modules;
}

} // namespace

void StringCatalogue::preload(const QString& programDirectory, std::function<void()> whenRead) {
    const std::lock_guard lock(preloadMutex);
    // The lambda copies the directory because the caller's string may be gone before the worker
    // reads it. Replacing a future from std::async that has not been collected waits for its
    // worker to end, so a second preload() can block here.
    preloaded() =
        std::async(std::launch::async, [programDirectory, whenRead = std::move(whenRead)] {
            auto modules = std::make_unique<Modules>();
            modules->programDirectory = programDirectory;
            modules->moduleDirectory = moduleDirectoryFor(programDirectory);
            modules->builtIn = readBuiltIn();
            modules->modules = readModules(modules->moduleDirectory);
            // The future becomes ready only after this returns. The callback must therefore not
            // construct a catalogue or call loadModules(): either would wait for the very worker
            // it runs on.
            if (whenRead)
                whenRead();
            return modules;
        });
}

// The latest preload's result, waited for once; null without a preload.
static StringCatalogue::Modules* preloadedModules() {
    const std::lock_guard lock(preloadMutex);
    static std::unique_ptr<StringCatalogue::Modules> modules;
    // get() leaves the future invalid, so later calls skip the wait and return the kept result. A
    // new preload() makes it valid again, and the next call here replaces that result, ending the
    // life of pointers returned earlier.
    if (preloaded().valid())
        modules = preloaded().get();
    return modules.get();
}

std::unique_ptr<LanguageModule> StringCatalogue::readBuiltIn() {
    // The built-in set is compiled in; should it ever be damaged the
    // program still runs, with empty texts.
    std::unique_ptr<LanguageModule> module =
        LanguageModule::fromJson(Resources::builtInEnglishModule());
    // Never null, because loadText() and the template lookups dereference the built-in set without
    // a test.
    return module ? std::move(module) : std::make_unique<LanguageModule>();
}

std::array<std::unique_ptr<LanguageModule>, StringCatalogue::ModuleCount>
StringCatalogue::readModules(const QString& moduleDirectory) {
    std::array<std::unique_ptr<LanguageModule>, ModuleCount> modules;
    const QDir directory(moduleDirectory);
    // Slot i belongs to language index i of the table. A module that fails to load leaves its slot
    // null, which is what isLoaded() tests.
    for (int i = 0; i < ModuleCount; ++i)
        modules[i] = LanguageModule::load(directory.filePath(LanguageTable::libraryFileName(i)));
    return modules;
}

StringCatalogue::StringCatalogue() {
    Modules* modules = preloadedModules();
    builtIn_ = modules && modules->builtIn ? std::move(modules->builtIn) : readBuiltIn();
    // No module is active yet, so the tables start with the built-in English names and are usable
    // before loadModules().
    reloadTables();
}

namespace {
bool holdsModule(const QDir& directory) {
    for (int i = 0; i < LanguageTable::Count; ++i)
        if (QFileInfo(directory.filePath(LanguageTable::libraryFileName(i))).isFile())
            return true;
    return false;
}
} // namespace

// One module file is enough to choose a directory; the two places are never mixed. The result ends
// in '/' in all three cases.
QString StringCatalogue::moduleDirectoryFor(const QString& programDirectory) {
    const QDir beside(programDirectory.isEmpty() ? QStringLiteral(".") : programDirectory);
    if (holdsModule(beside))
        return beside.path() + u'/';
    // CYCLARIN_INSTALLED_MODULES is the modules' directory relative to the
    // installed executable's, as the build's install layout has it.
    const QDir installed(
        QDir::cleanPath(beside.filePath(QStringLiteral(CYCLARIN_INSTALLED_MODULES))));
    if (holdsModule(installed))
        return installed.path() + u'/';
    return beside.path() + u'/';
}

// Fills the slots only. It neither chooses the active module nor refreshes the tables:
// chooseActiveModule() and then reloadTables() have to follow for the new language to show
// everywhere.
void StringCatalogue::loadModules(const QString& programDirectory) {
    Modules* modules = preloadedModules();
    if (modules && modules->modules && modules->programDirectory == programDirectory) {
        moduleDirectory_ = modules->moduleDirectory;
        modules_ = std::move(*modules->modules);
        // Moving the array leaves null pointers in an optional that is still engaged. Without the
        // reset a second call would take those nulls for the loaded modules.
        modules->modules.reset();
        return;
    }
    moduleDirectory_ = moduleDirectoryFor(programDirectory);
    modules_ = readModules(moduleDirectory_);
}

void StringCatalogue::chooseActiveModule(int languageIndex) {
    languageIndex_ = languageIndex;
    if (isLoaded(languageIndex)) {
        activeIndex_ = languageIndex;
        return;
    }
    // If index 2 is asked for and only module 1 is loaded, activeIndex_ becomes 1 while
    // languageIndex_ stays 2. With nothing loaded it remains -1.
    activeIndex_ = -1;
    for (int i = 0; i < ModuleCount && activeIndex_ < 0; ++i)
        if (modules_[i])
            activeIndex_ = i;
}

bool StringCatalogue::changeLanguage(int index) {
    if (index == languageIndex_ || !LanguageTable::isValidIndex(index))
        return false;
    const QFileInfo file(QDir(moduleDirectory_).filePath(LanguageTable::libraryFileName(index)));
    if (!file.exists() || file.isDir())
        return false;
    // Only the modules loaded at start-up are used; the dialog offers no
    // other.
    activeIndex_ = modules_[index] ? index : -1;
    // Set even when the slot is empty: the built-in set then serves and the change still counts as
    // made.
    languageIndex_ = index;
    reloadTables();
    return true;
}

bool StringCatalogue::isLoaded(int index) const {
    return LanguageTable::isValidIndex(index) && modules_[index] != nullptr;
}

const LanguageModule* StringCatalogue::activeModule() const {
    return activeIndex_ >= 0 ? modules_[activeIndex_].get() : nullptr;
}

// The choice in missing matters only while a module is active; without one the built-in set is
// asked in either case. A text found nowhere comes back empty.
QString StringCatalogue::loadText(int id, int bufferSize, MissingText missing) const {
    std::optional<QString> text;
    if (const LanguageModule* module = activeModule())
        text = module->text(id);
    else
        text = builtIn_->text(id);
    if (!text && missing == MissingText::BuiltInEnglish)
        text = builtIn_->text(id);
    return Characters::cut(text.value_or(QString()), bufferSize - 1);
}

// The fallback works for each template separately, so a module lacking one dialog still supplies
// its others.
const DialogTemplate* StringCatalogue::dialogTemplate(int id) const {
    if (const LanguageModule* module = activeModule())
        if (const DialogTemplate* dialog = module->dialog(id))
            return dialog;
    return builtIn_->dialog(id);
}

const MenuTemplate* StringCatalogue::menuTemplate(int id) const {
    if (const LanguageModule* module = activeModule())
        if (const MenuTemplate* menu = module->menu(id))
            return menu;
    return builtIn_->menu(id);
}

// Each text is cut twice, first by its buffer and then by its display width: a month name to 11
// and then 10 characters, a weekday to 3 and then 2. Ids run on from the first, so month 12 is
// 1024 + 11 = 1035.
void StringCatalogue::reloadTables() {
    for (int m = 1; m <= 12; ++m)
        monthNames_[m - 1] = Characters::cut(
            loadText(TextId::FirstMonthName + m - 1, TextBuffer::MonthName), MonthNameWidth);
    for (int w = 0; w < 7; ++w)
        weekdayAbbreviations_[w] = Characters::cut(
            loadText(TextId::FirstWeekdayAbbreviation + w, TextBuffer::WeekdayAbbreviation),
            WeekdayAbbreviationWidth);
    wordForDays_ =
        Characters::cut(loadText(TextId::WordForDays, TextBuffer::WordForDays), WordForDaysWidth);
}

// Months count from 1 and weekdays from 0, so only this lookup shifts the index. Out of range
// gives an empty string.
QString StringCatalogue::monthName(int month) const {
    return month >= 1 && month <= 12 ? monthNames_[month - 1] : QString();
}

QString StringCatalogue::weekdayAbbreviation(int weekday) const {
    return weekday >= 0 && weekday < 7 ? weekdayAbbreviations_[weekday] : QString();
}
