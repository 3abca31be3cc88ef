// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/registertext.h"

bool RegisterText::holdsControlCharacter(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The space, 0x20, passes, while 0x7F and 0x9F are both refused; an empty text gives
        // false.
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029)
            return true;
    }
    return false;
}
