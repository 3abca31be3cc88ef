// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

// The five user-interface languages; the index is what the profile stores
// under "Language".
class LanguageTable {
public:
    static constexpr int Count = 5;
    static constexpr int English = 0;
    static constexpr int German = 1;
    static constexpr int Dutch = 2;
    static constexpr int Spanish = 3;
    static constexpr int Catalan = 4;

    static QString displayName(int index);
    static QString libraryFileName(int index);
    // "en", "de", "nl", "es", "ca"; English for an index outside the table.
    static QString code(int index);
    static bool isValidIndex(int index) { return index >= 0 && index < Count; }
    // The language of a country code of the national settings.
    static int languageOfCountry(int countryCode);
};
