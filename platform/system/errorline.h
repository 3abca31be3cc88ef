// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdio>

// The program's messages on standard error, one line each. A message
// repeats what it was given (an argument, a file name), and that may hold
// anything: every control character (C0, DEL, C1) is written as \n, \t or
// \xHH, and the Unicode line and paragraph separators as \u2028 and
// \u2029, so that a value can neither break the line nor reach the
// terminal as an escape sequence.
class ErrorLine {
public:
    // The text with its control characters escaped; the rest as it is.
    static QString escaped(const QString& text);
    // "cyclarin: TEXT" and a line end, TEXT escaped.
    static void write(std::FILE* stream, const QString& text);
};
