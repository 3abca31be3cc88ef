// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

// Breaks the print-out's title into lines no wider than a limit.
class TitleBreaker {
public:
    // positions holds the x of every character's left edge and the end of
    // the text (text.size() + 1 values). A line ends after a blank, a
    // hyphen or a comma, which stays at the end of its line; a stretch
    // without one that is wider than the limit is broken where the line is
    // full.
    static std::vector<QString> lines(const QString& text, const std::vector<int>& positions,
                                      int limit);
};
