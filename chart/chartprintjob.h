// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cyclelook.h"
#include "platform/print/printinglibrary.h"

#include <QString>
#include <functional>
#include <memory>

class ChartWindow;
class PresentationSpace;
class PrintDialog;
class QWidget;

// The print command: lets the user choose and set up a queue in the
// printer dialog, then draws the chart's page into one job. Nothing is
// reported; the print service shows whatever goes wrong.
class ChartPrintJob {
public:
    // Draws the page in the look of the printer: in colour or in black and white.
    using PageDrawer = std::function<void(PresentationSpace& space, const CycleLook& look)>;
    // Runs the printer dialog over the library; returns the id of the
    // button that ended it.
    using DialogRunner = std::function<int(PrintingLibrary& printing, QWidget* owner)>;

    static constexpr const char* JobName = "Cyclarin Output";
    static constexpr const char* QueueParameters = "COP=1 ARE=90,90,5,5";

    explicit ChartPrintJob(ChartWindow& chart);
    explicit ChartPrintJob(PageDrawer drawPage);

    void run(QWidget* owner);
    // The same page as printed to the PDF file queue, without the dialog: on the named paper,
    // in the look's colour or with the line types of a black-and-white printer. False when the
    // paper is unknown or the file could not be written.
    bool printToPdfFile(const QString& path, const QString& paperName, const CycleLook& look);

    // The library of the print in progress, for the page drawer and tests.
    PrintingLibrary& printing() { return printing_; }

    // Tests answer the printer dialog without a modal loop.
    static void setDialogRunner(DialogRunner runner);
    // Dialog 21 of the active language module; null without it.
    static std::unique_ptr<PrintDialog> createPrintDialog(PrintingLibrary& printing,
                                                          QWidget* owner);
    // That dialog, run modally.
    static int runPrintDialog(PrintingLibrary& printing, QWidget* owner);

private:
    static DialogRunner& dialogRunner();
    // Opens the job on the chosen queue, draws the page, hands it over and ends the library.
    bool spoolPage();

    PageDrawer drawPage_;
    PrintingLibrary printing_;
};
