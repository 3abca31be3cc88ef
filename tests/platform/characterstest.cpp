// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/characters.h"

#include <gtest/gtest.h>

namespace {

// Checks Characters::cut against a table of texts, limits and expected results, the limit counting
// code points rather than UTF-16 units.
TEST(Characters, CutCountsCodePointsAndNeverSplitsAPair) {
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    struct Case {
        QString text;
        int maximum;
        QString expected;
    };
    // Limits of zero and below give an empty text. "a" + face + "b" has four units but three
    // characters, so a limit of 2 keeps three units.
    const std::vector<Case> cases = {
        {"abc", 2, "ab"},
        {"abc", 3, "abc"},
        {"abc", 10, "abc"},
        {"abc", 0, ""},
        {"abc", -1, ""},
        {"a" + face + "b", 2, "a" + face},
        {"a" + face + "b", 1, "a"},
        {face + face, 1, face},
        {QString(130, u'a') + face, 130, QString(130, u'a')},
        // A lone surrogate is one character of its own.
        {QString(QChar(0xd83d)) + "ab", 2, QString(QChar(0xd83d)) + "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Characters::cut(c.text, c.maximum), c.expected)
            << c.text.toStdString() << " " << c.maximum;
}

} // namespace
