// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/languagetable.h"

#include <string_view>

namespace {

// Looks up rows of the language table by index, language code or country code, and checks at
// compile time that the named indexes fit their rows. Outside the table, the two name lookups give
// an empty text, while code and flag fall back to the first row.
constexpr bool isCodeOf(int index, std::string_view code) {
    return LanguageRows[index].code == code;
}
// Inserting or moving a row ahead of one of these stops the build until the constants follow.
static_assert(isCodeOf(LanguageTable::English, "en") && isCodeOf(LanguageTable::German, "de") &&
                  isCodeOf(LanguageTable::Dutch, "nl") && isCodeOf(LanguageTable::Spanish, "es") &&
                  isCodeOf(LanguageTable::Catalan, "ca"),
              "the named indexes must be the rows of their languages");

const LanguageRow& rowOrFirst(int index) {
    return LanguageRows[LanguageTable::isValidIndex(index) ? index : 0];
}

} // namespace

QString LanguageTable::displayName(int index) {
    return isValidIndex(index) ? QString::fromUtf8(LanguageRows[index].displayName) : QString();
}

QString LanguageTable::libraryFileName(int index) {
    return isValidIndex(index) ? QString::fromLatin1(LanguageRows[index].libraryFileName)
                               : QString();
}

QString LanguageTable::code(int index) {
    return QString::fromLatin1(rowOrFirst(index).code);
}

int LanguageTable::flagBitmap(int index) {
    return rowOrFirst(index).flagBitmap;
}

// The comparison is exact, case included: "de" gives 1, "DE" gives nothing.
std::optional<int> LanguageTable::indexOfCode(QStringView code) {
    for (int index = 0; index < Count; ++index)
        if (code == QLatin1String(LanguageRows[index].code))
            return index;
    return std::nullopt;
}

int LanguageTable::languageOfCountry(int countryCode) {
    // 0 fills the unused places of the rows, so it must not be searched for as if it were a
    // country. 41 gives 1, German; a code in no row ends at 0.
    if (countryCode != 0)
        for (int index = 0; index < Count; ++index)
            for (int country : LanguageRows[index].countries)
                if (country == countryCode)
                    return index;
    return 0;
}
