// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class StringCatalogue;

// What follows the active language module beyond the catalogue itself:
// Qt's own dialogs and buttons, and the printing interface's dialogs.
class InterfaceLanguage {
public:
    // At start and after every switch of the language.
    static void apply(const StringCatalogue& catalogue);
};
