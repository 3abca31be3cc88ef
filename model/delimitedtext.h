// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Rows of fields for scripts: comma-separated (CSV) or tab-separated. A field that holds the
// separator, a double quote or a line break is enclosed in double quotes and its double
// quotes are doubled, as RFC 4180 has it; other fields are written as they are. Texts are
// UTF-8; only ASCII characters are looked at.
class DelimitedText {
public:
    static constexpr char Comma = ',';
    static constexpr char Tab = '\t';

    static std::string field(std::string_view text, char separator);
    // The fields joined by the separator, ended by a line feed.
    static std::string row(const std::vector<std::string>& fields, char separator);
};
