// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/delimitedtext.h"

std::string DelimitedText::field(std::string_view text, char separator) {
    // Fields without special characters leave here unquoted, an empty field included.
    if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos)
        return std::string(text);
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    // With a comma as separator, a"b,c comes out as "a""b,c".
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Quoting is done per field before joining, so the separators added here stay bare. An empty list
// gives a lone line feed.
std::string DelimitedText::row(const std::vector<std::string>& fields, char separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += separator;
        line += field(fields[i], separator);
    }
    line += '\n';
    return line;
}
