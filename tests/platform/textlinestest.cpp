// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/textlines.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(TextLines, EveryLineEndEndsALineAndNoEmptyLastLineIsAdded) {
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\rc", {"a", "b", "c"}},
        {"a\n\r\nb\r\rc", {"a", "", "b", "", "c"}},
        {"\n", {""}},
        {"", {}},
    };
    for (const auto& c : cases) {
        QStringList lines;
        for (const QByteArrayView line : TextLines::split(c.bytes))
            lines << TextLines::decode(line);
        EXPECT_EQ(lines, c.lines) << c.bytes.toHex().constData();
    }
}

TEST(TextLines, ALineThatIsNotUtf8IsReadInCodePage850) {
    EXPECT_EQ(TextLines::decode("M\x81ller"), QStringLiteral("Müller"));
    EXPECT_EQ(TextLines::decode("Espa\xA4ol Catal\x85"), QStringLiteral("Español Català"));
    EXPECT_EQ(TextLines::decode("Müller"), QStringLiteral("Müller"));
    // Forms that only look like UTF-8: overlong, surrogate, cut short, beyond U+10FFFF.
    for (const QByteArray& bad : {QByteArray("\xC0\xAF"), QByteArray("\xED\xA0\x80"),
                                  QByteArray("ab\xC3"), QByteArray("\xF4\x90\x80\x80")}) {
        EXPECT_FALSE(TextLines::isValidUtf8(bad)) << bad.toHex().constData();
        EXPECT_EQ(TextLines::decode(bad).size(), bad.size());
    }
    EXPECT_TRUE(TextLines::isValidUtf8("\xF0\x9F\x98\x80 \xE2\x82\xAC"));
}

// The scan goes by blocks of bytes; a byte beyond ASCII counts wherever it
// lies, in a block or in the tail after the last one.
TEST(TextLines, AByteBeyondAsciiIsFoundAnywhere) {
    for (int size = 0; size <= 70; ++size) {
        const QByteArray ascii(size, 'a');
        EXPECT_TRUE(TextLines::isAscii(ascii)) << size;
        for (int at = 0; at < size; ++at) {
            QByteArray text = ascii;
            text[at] = '\x80';
            EXPECT_FALSE(TextLines::isAscii(text)) << size << " " << at;
        }
    }
}

} // namespace
