// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/languagetable.h"
#include "core/textsource.h"
#include "platform/files/languagemodule.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

// Every text, dialog template and popup menu the user sees comes from the
// active language module, or from the program's own English set when no
// module is active. Three small tables (month names, weekday
// abbreviations, the word for days) are kept in memory and reloaded when
// the language changes.
class StringCatalogue : public TextSource {
public:
    static constexpr int ModuleCount = LanguageTable::Count;
    static constexpr int MonthNameWidth = 10;
    static constexpr int WeekdayAbbreviationWidth = 2;
    static constexpr int WordForDaysWidth = 15;

    StringCatalogue();

    // Starts reading the built-in set and the table's modules of the program
    // directory on a worker thread, while the rest of start-up goes on: the
    // first catalogue made from now on and its loadModules() of the same
    // directory take what the worker read, waiting for it if need be.
    // The worker reads with the system's calls and makes no Qt object, so
    // it may run before the application object exists: the toolkit's main
    // thread is the one that touches the toolkit first, and that must stay
    // the thread that makes the application object. whenRead, if given,
    // runs last on the worker.
    static void preload(const QString& programDirectory, std::function<void()> whenRead = {});

    // Loads the table's modules from the directory that holds them: the
    // program directory itself (a build or portable copy), else the shared
    // data directory of an installed copy. One that is missing or not
    // valid stays unloaded.
    void loadModules(const QString& programDirectory);
    // Where the modules are looked for: the first of the two places that
    // holds any of them, else the program directory.
    static QString moduleDirectoryFor(const QString& programDirectory);
    QString moduleDirectory() const { return moduleDirectory_; }
    // The language index's module becomes active when it loaded; else the
    // first loaded in the table's order, else none (the built-in English
    // set serves). The index is kept as it is.
    void chooseActiveModule(int languageIndex);
    // Switches to another loaded language while the program runs; false
    // when nothing changed (same language, no such index, or its file has
    // gone from the module directory since start-up). Reloads the tables
    // on success.
    bool changeLanguage(int index);

    int languageIndex() const { return languageIndex_; }
    bool isLoaded(int index) const;
    // -1 when the built-in set serves.
    int activeModuleIndex() const { return activeIndex_; }
    const LanguageModule* activeModule() const;

    QString loadText(int id, int bufferSize,
                     MissingText missing = MissingText::BuiltInEnglish) const override;
    const DialogTemplate* dialogTemplate(int id) const override;
    const MenuTemplate* menuTemplate(int id) const override;

    void reloadTables();
    QString monthName(int month) const override;
    QString weekdayAbbreviation(int weekday) const override;
    QString wordForDays() const override { return wordForDays_; }

    const LanguageModule& builtInEnglish() const { return *builtIn_; }

    // What preload() reads.
    struct Modules;

private:
    static std::unique_ptr<LanguageModule> readBuiltIn();
    static std::array<std::unique_ptr<LanguageModule>, ModuleCount>
    readModules(const QString& moduleDirectory);

    std::unique_ptr<LanguageModule> builtIn_;
    std::array<std::unique_ptr<LanguageModule>, ModuleCount> modules_;
    QString moduleDirectory_;
    int activeIndex_ = -1;
    int languageIndex_ = 0;
    std::array<QString, 12> monthNames_;
    std::array<QString, 7> weekdayAbbreviations_;
    QString wordForDays_;
};
