// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "resources/resources.h"

#include <QString>
#include <QStringView>
#include <array>
#include <iterator>
#include <optional>

// One user-interface language.
struct LanguageRow {
    const char* displayName;     // UTF-8, as the Language dialog shows it
    const char* libraryFileName; // the language module
    const char* code;            // ISO 639-1, for --language and the toolkit's own texts
    int flagBitmap;              // the flag on the toolbar's language button
    // The country codes of the national settings that choose the language at the first start;
    // 0 fills the unused places.
    std::array<int, 2> countries;
};

// The languages, one row each; a row's index is what the profile stores under "Language".
// Everything else that lists them reads this table: the command line, the toolbar, the
// Language dialog, and the build and package checks through cmake/languagetable.cmake, which
// takes the module file names from the rows as they are written here.
// A country code that no row names chooses the first row.
inline constexpr LanguageRow LanguageRows[] = {
    {"English", "ENGLISH.DLL", "en", BitmapId::EnglishFlag, {}},
    {"Deutsch", "DEUTSCH.DLL", "de", BitmapId::GermanFlag, {49, 41}},
    {"Nederlands", "NEDERLAN.DLL", "nl", BitmapId::DutchFlag, {31}},
    {"Espa\xc3\xb1ol", "ESPANOL.DLL", "es", BitmapId::SpanishFlag, {34}},
    {"Catal\xc3\xa0", "CATALA.DLL", "ca", BitmapId::SpanishFlag, {}},
};

class LanguageTable {
public:
    static constexpr int Count = static_cast<int>(std::size(LanguageRows));
    // The indexes that code and tests name.
    static constexpr int English = 0;
    static constexpr int German = 1;
    static constexpr int Dutch = 2;
    static constexpr int Spanish = 3;
    static constexpr int Catalan = 4;

    static bool isValidIndex(int index) { return index >= 0 && index < Count; }
    // Empty for an index outside the table.
    static QString displayName(int index);
    static QString libraryFileName(int index);
    // The first row's for an index outside the table.
    static QString code(int index);
    static int flagBitmap(int index);
    // The row of a code as code() gives it; none for another text.
    static std::optional<int> indexOfCode(QStringView code);
    // The language of a country code of the national settings.
    static int languageOfCountry(int countryCode);
};
