// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>

// Reads the number that a text field or a data-file field starts with.
class NumberText {
public:
    // Blanks at both ends are ignored; the value is that of the longest leading decimal integer
    // with an optional minus sign, 0 when there is none. Kept in 16 bits, wrapping as a 16-bit
    // store would.
    static std::int16_t leadingNumber(std::string_view text);
    // The same rule in 32 bits, saturating instead of wrapping.
    static std::int32_t leadingNumber32(std::string_view text);
};
