#pragma once

#include <QString>

// The outcome of writing the register; error is a sentence fit to show the user.
struct SaveResult {
    bool ok = true;
    QString error;
};
