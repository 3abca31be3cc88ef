// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/acceleratorkeys.h"

#include "platform/window/window.h"

#include <QShortcut>

AcceleratorKeys::AcceleratorKeys(Window& owner) : owner_(owner) {}

void AcceleratorKeys::add(const QKeySequence& keys, int command) {
    // The owner keeps the shortcut; it lives as long as the frame.
    auto* shortcut = new QShortcut(keys, &owner_);
    shortcut->setContext(Qt::WindowShortcut);
    Window* owner = &owner_;
    QObject::connect(shortcut, &QShortcut::activated, owner,
                     [owner, command] { owner->post(WM_COMMAND, command, CMDSRC_ACCELERATOR); });
}
