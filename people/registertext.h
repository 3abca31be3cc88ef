// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What a name in the register may hold. The file's bytes are decoded by
// TextLines.
class RegisterText {
public:
    // Line feeds, tabs and every other C0 or C1 control, DEL, and the
    // Unicode line and paragraph separators: nothing a name may hold.
    static bool holdsControlCharacter(const QString& text);
};
