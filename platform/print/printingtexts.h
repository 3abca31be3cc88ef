// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the printing interface's own dialogs say, in the program's language:
// the job settings of a queue and the PDF file queue's file dialog.
struct PrintingTexts {
    QString jobSettingsTitle = QStringLiteral("Job settings: %1"); // %1: the queue
    QString paperLabel = QStringLiteral("Paper:");
    QString orientationLabel = QStringLiteral("Orientation:");
    QString portrait = QStringLiteral("Portrait");
    QString landscape = QStringLiteral("Landscape");
    QString colourLabel = QStringLiteral("Colour:");
    QString colour = QStringLiteral("Colour");
    QString blackAndWhite = QStringLiteral("Black and white");
    QString sidesLabel = QStringLiteral("Sides:");
    QString oneSided = QStringLiteral("One-sided");
    QString duplexAutomatic = QStringLiteral("Automatic");
    QString twoSidedLongEdge = QStringLiteral("Two-sided, long edge");
    QString twoSidedShortEdge = QStringLiteral("Two-sided, short edge");
    // The buttons; "~" marks the mnemonic.
    QString ok = QStringLiteral("~OK");
    QString cancel = QStringLiteral("~Cancel");
    QString pdfFileDialogTitle = QStringLiteral("Print to PDF file");
    QString pdfFileFilter = QStringLiteral("PDF files (*.pdf)");
    QString pdfQueueLabel = QStringLiteral("PDF file");
    QString defaultQueueLabel = QStringLiteral("%1 (default)"); // %1: the queue
};
