// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QList>
#include <vector>

// One entry of the program's accelerator table: a key, by its character or
// as a virtual key with modifiers, and the command it sends.
struct Accelerator {
    QKeySequence keys;
    int command = 0;
};

// The accelerator table of the program's own resources; it is the same in
// every language.
class AcceleratorTable {
public:
    static const std::vector<Accelerator>& entries();
    // The keys that send a command, in the table's order.
    static QList<QKeySequence> keysOf(int command);
};
