// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numbertext.h"

#include <gtest/gtest.h>

namespace {

// Checks reading a number from the start of a text: blanks are skipped, a minus may follow, and
// digits are taken up to the first other character. Without digits there, the result is 0.
struct NumberCase {
    const char* text;
    std::int16_t value16;
    std::int32_t value32;
};

// 40000 wraps to 40000 - 65536 = -25536. The 16-bit result comes from the full number, not from
// the saturated one: 99999999999 gives -6145, while 2147483647 cut to 16 bits would give -1.
const NumberCase numberCases[] = {
    {" 07 ", 7, 7},
    {"3x", 3, 3},
    {"", 0, 0},
    {"   ", 0, 0},
    {"-5", -5, -5},
    {"  -12  ", -12, -12},
    {"x1", 0, 0},
    {"1961;", 1961, 1961},
    {"\t42", 42, 42},
    {"-", 0, 0},
    {"--5", 0, 0},
    {"+5", 0, 0},
    {"- 5", 0, 0},
    {"12 34", 12, 12},
    {"32767", 32767, 32767},
    // 16 bits wrap like a 16-bit store; 32 bits saturate.
    {"32768", -32768, 32768},
    {"40000", -25536, 40000},
    {"65537", 1, 65537},
    {"-32769", 32767, -32769},
    {"99999999999", -6145, 2147483647},
    {"-99999999999", 6145, -2147483647 - 1},
    {"2147483648", 0, 2147483647},
    {"-2147483648", 0, -2147483647 - 1},
};

TEST(NumberTextTest, LeadingNumber) {
    for (const NumberCase& c : numberCases) {
        SCOPED_TRACE(::testing::Message() << '"' << c.text << '"');
        EXPECT_EQ(NumberText::leadingNumber(c.text), c.value16);
        EXPECT_EQ(NumberText::leadingNumber32(c.text), c.value32);
    }
}

} // namespace
