// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/processstate.h"

// Marks that one of the program's modal dialogs runs, for as long as the
// scope lasts: paints of the main window then leave the legend alone.
class ModalDialogScope {
public:
    ModalDialogScope() { ProcessState::instance().modalDialogRunning = true; }
    ~ModalDialogScope() { ProcessState::instance().modalDialogRunning = false; }
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};
