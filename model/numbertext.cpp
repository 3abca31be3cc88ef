// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/numbertext.h"

#include <limits>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Leading blanks dropped; trailing ones never reach the digits, so they need no trimming.
// Sets negative and returns the digits that follow the optional minus sign (maybe none).
std::string_view leadingDigits(std::string_view text, bool& negative) {
    std::size_t position = 0;
    while (position < text.size() && isBlank(text[position]))
        ++position;
    negative = position < text.size() && text[position] == '-';
    if (negative)
        ++position;
    std::size_t end = position;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return text.substr(position, end - position);
}

} // namespace

std::int16_t NumberText::leadingNumber(std::string_view text) {
    bool negative = false;
    // Unsigned arithmetic wraps modulo 2^16 just like the 16-bit store, for any length.
    std::uint16_t value = 0;
    for (char c : leadingDigits(text, negative))
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
    if (negative)
        value = static_cast<std::uint16_t>(0u - value);
    return static_cast<std::int16_t>(value);
}

std::int32_t NumberText::leadingNumber32(std::string_view text) {
    bool negative = false;
    const std::string_view digits = leadingDigits(text, negative);
    // Accumulate the magnitude; the negative range is one larger than the positive one.
    const std::int64_t limit =
        negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                 : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (char c : digits) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude >= limit) {
            magnitude = limit;
            break;
        }
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
