// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartprintjob.h"

#include "chart/chartwindow.h"
#include "chart/printdialog.h"
#include "core/commands.h"
#include "core/modaldialogscope.h"
#include "core/processstate.h"
#include "core/textsource.h"
#include "platform/window/pointer.h"

namespace {

// The wait pointer for as long as the page is being spooled, however that ends.
class WaitPointer {
public:
    WaitPointer() { Pointer::setWait(); }
    ~WaitPointer() { Pointer::setArrow(); }
    // A copy's destructor would bring the arrow back while the page is still being spooled.
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

} // namespace

// The lambda keeps a reference to the chart, so the chart must outlive the job.
ChartPrintJob::ChartPrintJob(ChartWindow& chart)
    : drawPage_([&chart](PresentationSpace& space, const CycleLook& look) {
          chart.drawPage(space, look);
      }) {}

ChartPrintJob::ChartPrintJob(PageDrawer drawPage) : drawPage_(std::move(drawPage)) {}

void ChartPrintJob::run(QWidget* owner) {
    printing_.spoolInitialize();

    int ending = DID_CANCEL;
    {
        // The modal scope covers the dialog and the end of the setup, and closes before the page
        // is drawn; the setup is ended after Cancel too.
        const ModalDialogScope modal;
        ending = dialogRunner()(printing_, owner);
        printing_.spoolEndSetup();
    }

    // Every ending but DID_CANCEL prints. This way out terminates the library itself; the other
    // leaves that to spoolPage.
    if (ending == DID_CANCEL) {
        printing_.spoolTerminate();
        return;
    }

    const WaitPointer waitPointer;
    spoolPage();
}

bool ChartPrintJob::printToPdfFile(const QString& path, const QString& paperName,
                                   const CycleLook& look) {
    // Of the look only its colour flag is passed on; spoolPage makes the look for the drawing anew
    // from the opened queue.
    if (!printing_.spoolInitializePdfFile(path, paperName, look.inColour()))
        return false;
    return spoolPage();
}

bool ChartPrintJob::spoolPage() {
    const QString jobName = QString::fromLatin1(JobName);
    PresentationSpace* space =
        printing_.spoolBeginSpool(jobName, jobName, QString::fromLatin1(QueueParameters));
    // Without a space nothing is drawn, yet the spool is still ended and the library terminated,
    // and the result is false even if spoolEndSpool succeeds.
    if (space)
        drawPage_(*space, CycleLook::forDevice(
                              printing_.isColourDevice(),
                              ProcessState::instance().displayOptions.cycleLook().colours));
    const bool handedOver = printing_.spoolEndSpool();
    printing_.spoolTerminate();
    return space && handedOver;
}

void ChartPrintJob::setDialogRunner(DialogRunner runner) {
    dialogRunner() = std::move(runner);
}

std::unique_ptr<PrintDialog> ChartPrintJob::createPrintDialog(PrintingLibrary& printing,
                                                              QWidget* owner) {
    const DialogTemplate* dialogTemplate =
        ProcessState::instance().texts.dialogTemplate(DIALOG_PRINT);
    if (!dialogTemplate)
        return nullptr;
    return std::make_unique<PrintDialog>(*dialogTemplate, printing, owner);
}

int ChartPrintJob::runPrintDialog(PrintingLibrary& printing, QWidget* owner) {
    const std::unique_ptr<PrintDialog> dialog = createPrintDialog(printing, owner);
    // Without its template there is nothing to choose: as Cancel.
    return dialog ? dialog->run() : DID_CANCEL;
}

// One runner serves all jobs. It is returned by reference so that setDialogRunner can store into
// it; an empty function stored there is replaced by runPrintDialog at the next call.
ChartPrintJob::DialogRunner& ChartPrintJob::dialogRunner() {
    static DialogRunner runner;
    if (!runner)
        runner = &ChartPrintJob::runPrintDialog;
    return runner;
}
