// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/languagetable.h"

namespace {

struct Language {
    const char* displayName; // UTF-8
    const char* libraryFileName;
    const char* code; // the language's ISO 639-1 code
};

constexpr std::array<Language, LanguageTable::Count> languages{{
    {"English", "ENGLISH.DLL", "en"},
    {"Deutsch", "DEUTSCH.DLL", "de"},
    {"Nederlands", "NEDERLAN.DLL", "nl"},
    {"Espa\xc3\xb1ol", "ESPANOL.DLL", "es"},
    {"Catal\xc3\xa0", "CATALA.DLL", "ca"},
}};

} // namespace

QString LanguageTable::displayName(int index) {
    return isValidIndex(index) ? QString::fromUtf8(languages[index].displayName) : QString();
}

QString LanguageTable::libraryFileName(int index) {
    return isValidIndex(index) ? QString::fromLatin1(languages[index].libraryFileName) : QString();
}

QString LanguageTable::code(int index) {
    return isValidIndex(index) ? QString::fromLatin1(languages[index].code) : QStringLiteral("en");
}

int LanguageTable::languageOfCountry(int countryCode) {
    switch (countryCode) {
    case 49:
    case 41:
        return German;
    case 31:
        return Dutch;
    case 34:
        return Spanish;
    default:
        return English; // no country code chooses Catalan
    }
}
