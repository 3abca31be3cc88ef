#include "core/languagetable.h"

namespace {

struct Language {
    const char* displayName; // UTF-8
    const char* libraryFileName;
};

constexpr std::array<Language, LanguageTable::Count> languages{{
    {"English", "ENGLISH.DLL"},
    {"Deutsch", "DEUTSCH.DLL"},
    {"Nederlands", "NEDERLAN.DLL"},
    {"Espa\xc3\xb1ol", "ESPANOL.DLL"},
    {"Catal\xc3\xa0", "CATALA.DLL"},
}};

} // namespace

QString LanguageTable::displayName(int index) {
    return isValidIndex(index) ? QString::fromUtf8(languages[index].displayName) : QString();
}

QString LanguageTable::libraryFileName(int index) {
    return isValidIndex(index) ? QString::fromLatin1(languages[index].libraryFileName) : QString();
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
