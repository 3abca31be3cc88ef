// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/print/printingtexts.h"
#include "platform/print/printqueue.h"

#include <QDialog>

class QComboBox;

// The job settings of one queue: paper, orientation, colour and duplex,
// offering only what the queue supports.
class PrintJobSettingsDialog : public QDialog {
public:
    PrintJobSettingsDialog(const PrintQueue& queue, const PrintingTexts& texts,
                           QWidget* parent = nullptr);

    PrintJobSettings settings() const;

private:
    PrintJobSettings initial_;
    QList<QPageSize> sizes_;
    QComboBox* paper_;
    QComboBox* orientation_;
    QComboBox* colour_;
    QComboBox* duplex_;
};
