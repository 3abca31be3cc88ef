// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialog/templatedialog.h"

class PrintingLibrary;

// The printer dialog: the print queues in a list, their job settings, OK
// and Cancel. It only wires its controls to the printing library, which
// fills the list and keeps the selection.
class PrintDialog : public TemplateDialog {
public:
    static constexpr int QueueList = 12388;
    static constexpr int SettingsButton = 12389;

    PrintDialog(const DialogTemplate& dialogTemplate, PrintingLibrary& printing,
                QWidget* owner = nullptr);

protected:
    void initialize() override;
    void control(int id, int notificationCode) override;
    void command(int id) override;

private:
    PrintingLibrary& printing_;
};
