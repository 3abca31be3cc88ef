// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/errorline.h"

#include <gtest/gtest.h>

namespace {

// Checks that ErrorLine makes control characters visible, so that a message holding a newline
// still prints as one line. One test runs escaped over a table, the other captures what write puts
// on a stream.
TEST(ErrorLine, EscapesEveryControlCharacterAndNothingElse) {
    // Newline and tab get short forms, other controls two hex digits, as 0x1B becomes \x1B, and
    // the line and paragraph separators four.
    const struct {
        QString text;
        QString expected;
    } cases[] = {
        {QStringLiteral("Ann\nEve;1;1;1990"), QStringLiteral("Ann\\nEve;1;1;1990")},
        {QStringLiteral("a\tb\r"), QStringLiteral("a\\tb\\x0D")},
        {QStringLiteral("\x1b[31mred\x1b]0;title\a"),
         QStringLiteral("\\x1B[31mred\\x1B]0;title\\x07")},
        {QString(QChar(0)) + QStringLiteral("nul"), QStringLiteral("\\x00nul")},
        {QStringLiteral("del\x7f c1\u0085\u009b end\u009f"),
         QStringLiteral("del\\x7F c1\\x85\\x9B end\\x9F")},
        {QStringLiteral("ls\u2028ps\u2029"), QStringLiteral("ls\\u2028ps\\u2029")},
        // Letters, a no-break space, backslashes and pairs stay as they are.
        {QStringLiteral("M\u00fcller \u00a0\\n \U0001F600"),
         QStringLiteral("M\u00fcller \u00a0\\n \U0001F600")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ErrorLine::escaped(c.text), c.expected) << c.text.toStdString();
}

TEST(ErrorLine, WritesOneLineWithTheProgramsName) {
    char* buffer = nullptr;
    std::size_t size = 0;
    // The stream allocates buffer itself; buffer and size are final only after fclose, and buffer
    // must then be freed.
    std::FILE* stream = open_memstream(&buffer, &size);
    ASSERT_NE(stream, nullptr);
    ErrorLine::write(stream, QStringLiteral("/tmp/a\nb: cannot write this file."));
    std::fclose(stream);
    EXPECT_EQ(std::string(buffer, size), "cyclarin: /tmp/a\\nb: cannot write this file.\n");
    std::free(buffer);
}

} // namespace
