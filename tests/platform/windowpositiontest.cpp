// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/windowposition.h"

#include <gtest/gtest.h>

namespace {

// Checks that a WindowPosition record has 36 bytes, that its numbers lie low byte first, and that
// a record one byte short is refused.
TEST(WindowPosition, RecordIsThirtySixLittleEndianBytesInTheFixedFieldOrder) {
    WindowPosition p;
    p.flags = 1;
    p.cy = 2;
    p.cx = 3;
    p.y = 4;
    p.x = -5;
    const QByteArray record = p.toRecord();
    ASSERT_EQ(record.size(), 36);
    EXPECT_EQ(record.mid(0, 4), QByteArray::fromHex("01000000"));
    EXPECT_EQ(record.mid(4, 4), QByteArray::fromHex("02000000"));
    // In two's complement -5 is 0xfffffffb, hence fb first.
    EXPECT_EQ(record.mid(16, 4), QByteArray::fromHex("fbffffff"));
    EXPECT_FALSE(WindowPosition::fromRecord(record.left(35)).has_value());
    EXPECT_EQ(WindowPosition::fromRecord(record)->x, -5);
}

} // namespace
