// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct DialogTemplate;
struct MenuTemplate;

// The texts, dialog templates and popup menus of the active language, as
// the windows and dialogs read them. The catalogue is the one source; the
// narrow view keeps the windows from depending on how it loads languages.
class TextSource {
public:
    // What a text that the active language lacks gives.
    enum class MissingText { BuiltInEnglish, Empty };

    virtual ~TextSource() = default;

    // At most bufferSize - 1 characters of the text.
    virtual QString loadText(int id, int bufferSize,
                             MissingText missing = MissingText::BuiltInEnglish) const = 0;
    virtual const DialogTemplate* dialogTemplate(int id) const = 0;
    virtual const MenuTemplate* menuTemplate(int id) const = 0;

    virtual QString monthName(int month) const = 0;             // 1 .. 12
    virtual QString weekdayAbbreviation(int weekday) const = 0; // 0 = Monday .. 6
    virtual QString wordForDays() const = 0;

protected:
    TextSource() = default;
    TextSource(const TextSource&) = default;
    TextSource& operator=(const TextSource&) = default;
};
