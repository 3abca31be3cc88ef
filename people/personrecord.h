// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

// One person of the register: a name (the key) and the date of birth.
struct PersonRecord {
    QString name;
    std::uint16_t day = 0;
    std::uint16_t month = 0;
    std::uint16_t year = 0;
};
