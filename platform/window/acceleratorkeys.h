// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>

class Window;

// Keys of a frame that stand for commands: while the frame is active, a
// key of the table posts WM_COMMAND with its command to the owner.
class AcceleratorKeys {
public:
    explicit AcceleratorKeys(Window& owner);

    // A key by its character ("+") or as a key with modifiers.
    void add(const QKeySequence& keys, int command);

private:
    Window& owner_;
};
