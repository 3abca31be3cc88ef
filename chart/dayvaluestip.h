// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <array>

class TextSource;

// The tooltip over a person's band: the name, the day under the pointer
// and that day's four values, one line each, with the cycles' names from
// the active language. It is shown on the screen only.
class DayValuesTip {
public:
    // day: weekday and date as the interpretation heading writes them.
    static QString compose(const QString& name, const QString& day,
                           const std::array<int, 4>& values, const TextSource& catalogue);
};
