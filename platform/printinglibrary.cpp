#include "platform/printinglibrary.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QTemporaryFile>

bool PrintingLibrary::spoolInitialize() {
    initialized_ = true;
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return true;
    // Without a queue the program can still print into a PDF file.
    QTemporaryFile probe;
    return probe.open();
}

void PrintingLibrary::spoolTerminate() { initialized_ = false; }
