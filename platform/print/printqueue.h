// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

// What the job-settings dialog changes for one queue; applied to every job
// opened on it until the library is terminated.
struct PrintJobSettings {
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPrinter::ColorMode colorMode = QPrinter::Color;
    QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
};

// One entry of the queue list: a system print queue or the queue that
// writes a PDF file. Asking the print service for a queue's details takes
// a round trip per queue, so the list holds only names until a job or the
// job settings need more.
struct PrintQueue {
    QString name;  // the system's queue name; empty for the PDF file queue
    QString label; // as shown in the list
    bool isDefault = false;
    bool writesPdfFile = false;
    // The fields below are valid once this is true.
    bool detailsKnown = false;
    bool supportsColour = true;
    QList<QPageSize> pageSizes;
    QList<QPrinter::ColorMode> colorModes;
    QList<QPrinter::DuplexMode> duplexModes;
    PrintJobSettings settings;
};
