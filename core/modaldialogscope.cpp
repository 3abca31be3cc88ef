// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/modaldialogscope.h"

#include "core/processstate.h"

// Sets the process-wide flag when the scope begins and clears it however the scope is left.
ModalDialogScope::ModalDialogScope() {
    ProcessState::instance().modalDialogRunning = true;
}

ModalDialogScope::~ModalDialogScope() {
    ProcessState::instance().modalDialogRunning = false;
}
