// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Qt's own texts (standard buttons, file dialogs, key names) in the
// program's language, from the translations installed with Qt. A language
// without them, or English, leaves Qt's built-in English.
class QtTranslations {
public:
    // Replaces the texts installed before; true when a translation loaded.
    // localeName is a language code such as "de".
    static bool install(const QString& localeName);
    // The language whose translation is installed, empty for none.
    static QString installedLanguage();
    // Where the translations are looked for; tests point it elsewhere.
    static void setDirectory(const QString& directory);
};
