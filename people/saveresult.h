// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The outcome of writing the register.
struct SaveResult {
    bool ok = true;
    QString reason;     // why it failed, for people
    QString rescuePath; // where the records went instead, empty when nowhere
};
