// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/printdialog.h"

#include "platform/print/printinglibrary.h"

// Passes the dialog's events on to the printing library. initialize() hands it the queue list, and
// the later calls name no queue, so they rely on that having happened first.
PrintDialog::PrintDialog(const DialogTemplate& dialogTemplate, PrintingLibrary& printing,
                         QWidget* owner)
    : TemplateDialog(dialogTemplate, owner), printing_(printing) {}

void PrintDialog::initialize() {
    printing_.spoolBeginSetup(listBox(QueueList));
}

void PrintDialog::control(int id, int notificationCode) {
    // Enter or a double click on any list entry shows its job settings.
    if (notificationCode == ListEnter) {
        printing_.spoolJobProp();
        return;
    }
    TemplateDialog::control(id, notificationCode);
}

void PrintDialog::command(int id) {
    if (id == SettingsButton) {
        printing_.spoolJobProp();
        return;
    }
    // Only OK reaches spoolSetDef(), and it does so before the base class handles the button.
    if (id == DID_OK)
        printing_.spoolSetDef();
    TemplateDialog::command(id);
}
