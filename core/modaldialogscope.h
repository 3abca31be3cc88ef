// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks that one of the program's modal dialogs runs, for as long as the
// scope lasts: paints of the main window then leave the legend alone.
class ModalDialogScope {
public:
    ModalDialogScope();
    ~ModalDialogScope();
    ModalDialogScope(const ModalDialogScope&) = delete;
    ModalDialogScope& operator=(const ModalDialogScope&) = delete;
};
