// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/criticalsection.h"

// Recursive, so a thread that holds the section may enter it again.
std::recursive_mutex& CriticalSection::mutex() {
    static std::recursive_mutex section;
    return section;
}
