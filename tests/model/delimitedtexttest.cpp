// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/delimitedtext.h"

#include <gtest/gtest.h>

namespace {

// Checks how text becomes a field of a separated row and how fields are joined into one line.
// Quoting depends on the separator in use, so the same text may need quotes in one format and not
// in the other.
struct QuotingCase {
    const char* text;
    char separator;
    const char* expected;
};

class DelimitedTextQuoting : public ::testing::TestWithParam<QuotingCase> {};

TEST_P(DelimitedTextQuoting, QuotesOnlyWhatNeedsIt) {
    const QuotingCase c = GetParam();
    EXPECT_EQ(DelimitedText::field(c.text, c.separator), c.expected);
}

// A separator, a quote, a line feed or a carriage return calls for quotes, and quotes inside are
// doubled. Empty text and UTF-8 bytes pass unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedTextQuoting,
    ::testing::Values(QuotingCase{"Anna Berg", ',', "Anna Berg"}, QuotingCase{"", ',', ""},
                      QuotingCase{"Berg, Anna", ',', "\"Berg, Anna\""},
                      QuotingCase{"Anna \"Ann\" Berg", ',', "\"Anna \"\"Ann\"\" Berg\""},
                      QuotingCase{"two\nlines", ',', "\"two\nlines\""},
                      QuotingCase{"cr\r", ',', "\"cr\r\""},
                      QuotingCase{"Berg, Anna", '\t', "Berg, Anna"},
                      QuotingCase{"tab\there", '\t', "\"tab\there\""},
                      QuotingCase{"tab\there", ',', "tab\there"},
                      QuotingCase{"Jos\xc3\xa9", ',', "Jos\xc3\xa9"}));

// The row quotes its fields by itself, so callers pass them raw, and it ends with a bare line
// feed.
TEST(DelimitedText, RowJoinsQuotedFieldsAndEndsTheLine) {
    EXPECT_EQ(DelimitedText::row({"1996-01-05", "Berg, Anna", "13", "-8"}, ','),
              "1996-01-05,\"Berg, Anna\",13,-8\n");
    EXPECT_EQ(DelimitedText::row({"date", "name", "cycle"}, '\t'), "date\tname\tcycle\n");
}

} // namespace
