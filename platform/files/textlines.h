// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>
#include <vector>

// The lines of the program's text files. LF, CR LF and a lone CR each end
// a line. A line that is valid UTF-8 is read as such; any other line comes
// from the original platform's Western code page (850), so that names
// written there keep their accents.
class TextLines {
public:
    // Views into bytes, without their line ends; no empty last line for a
    // file that ends in a line end.
    static std::vector<QByteArrayView> split(QByteArrayView bytes);
    static QString decode(QByteArrayView line);
    static bool isAscii(QByteArrayView bytes);
    static bool isValidUtf8(QByteArrayView bytes);
    static QString fromCodePage850(QByteArrayView bytes);
};
