// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// The text of the register file: UTF-8, or for lines that are not valid
// UTF-8 the Western code page 850 that older registers were written in.
class RegisterText {
public:
    static bool isAscii(QByteArrayView bytes);
    static bool isValidUtf8(QByteArrayView bytes);
    // UTF-8 when the bytes are valid UTF-8, else code page 850.
    static QString decode(QByteArrayView bytes);
    static QString fromCodePage850(QByteArrayView bytes);
    // Line feeds, tabs and every other C0 or C1 control, DEL, and the
    // Unicode line and paragraph separators: nothing a name may hold.
    static bool holdsControlCharacter(const QString& text);
};
