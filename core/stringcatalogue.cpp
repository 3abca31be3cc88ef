// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stringcatalogue.h"

#include "core/languagetable.h"
#include "core/textids.h"
#include "platform/characters.h"
#include "resources/resources.h"

#include <QDir>
#include <QFileInfo>

StringCatalogue::StringCatalogue()
    : builtIn_(LanguageModule::load(Resources::builtInEnglishModule())) {
    // The built-in set is compiled in; should it ever be damaged the
    // program still runs, with empty texts.
    if (!builtIn_)
        builtIn_ = std::make_unique<LanguageModule>();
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

void StringCatalogue::loadModules(const QString& programDirectory) {
    moduleDirectory_ = moduleDirectoryFor(programDirectory);
    const QDir directory(moduleDirectory_);
    for (int i = 0; i < ModuleCount; ++i)
        modules_[i] = LanguageModule::load(directory.filePath(LanguageTable::libraryFileName(i)));
}

void StringCatalogue::chooseActiveModule(int languageIndex) {
    languageIndex_ = languageIndex;
    int fallback = 4;
    for (int i = 0; i <= 3; ++i) {
        if (modules_[i]) {
            fallback = i;
            break;
        }
    }
    if (isLoaded(languageIndex))
        activeIndex_ = languageIndex;
    else
        activeIndex_ = modules_[fallback] ? fallback : -1;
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

QString StringCatalogue::monthName(int month) const {
    return month >= 1 && month <= 12 ? monthNames_[month - 1] : QString();
}

QString StringCatalogue::weekdayAbbreviation(int weekday) const {
    return weekday >= 0 && weekday < 7 ? weekdayAbbreviations_[weekday] : QString();
}
