// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// A frame's position record as the profile keeps it: nine 32-bit fields
// (flags, cy, cx, y, x, the window behind, the window itself, two reserved
// words), 36 bytes in all, little-endian. x and y are the lower-left corner
// in desktop coordinates (origin at the lower left of the screen, y up).
struct WindowPosition {
    static constexpr int RecordSize = 36;

    std::int32_t flags = 0;
    std::int32_t cy = 0;
    std::int32_t cx = 0;
    std::int32_t y = 0;
    std::int32_t x = 0;
    std::int32_t behind = 0;
    std::int32_t window = 0;
    std::int32_t reserved1 = 0;
    std::int32_t reserved2 = 0;

    QByteArray toRecord() const;
    // Empty when the block does not have the record's size.
    static std::optional<WindowPosition> fromRecord(const QByteArray& block);
};
