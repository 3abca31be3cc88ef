// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/titlebreaker.h"

namespace {

// Splits a text into lines by the measured positions of its characters. Each round takes the rest
// if it fits, else looks backwards for the last usable break, else cuts where the line is full.
bool isBreak(QChar c) {
    return c == u' ' || c == u'-' || c == u',';
}

} // namespace

std::vector<QString> TitleBreaker::lines(const QString& text, const std::vector<int>& positions,
                                         int limit) {
    std::vector<QString> result;
    const int length = static_cast<int>(text.size());
    if (static_cast<int>(positions.size()) < length + 1)
        return {text};
    int start = 0;
    while (start < length) {
        const auto widthTo = [&](int end) { return positions[end] - positions[start]; };
        if (widthTo(length) <= limit) {
            result.push_back(text.mid(start));
            break;
        }
        int end = length;
        // The width is tested first: at end == length it is over the limit, so text[length] is not
        // read. With characters 10 wide and a limit of 30, "ab cd" steps back from 5 to the blank
        // at 2 and gives "ab " and "cd".
        while (end > start && (widthTo(end) > limit || !isBreak(text[end])))
            --end;
        if (end > start) {
            // The break character stays at the end of its line.
            result.push_back(text.mid(start, end - start + 1));
            start = end + 1;
            continue;
        }
        // Nowhere to break: take what fits, at least one character.
        int full = start + 1;
        // Starting from start + 1 moves start forward even when one character is wider than the
        // limit, so the outer loop ends. full < length keeps full + 1 within positions.
        while (full < length && widthTo(full + 1) <= limit)
            ++full;
        result.push_back(text.mid(start, full - start));
        start = full;
    }
    return result;
}
