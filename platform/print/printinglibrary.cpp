// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print/printinglibrary.h"

#include "platform/draw/painterpresentationspace.h"
#include "platform/files/atomicfile.h"
#include "platform/print/printjobsettingsdialog.h"
#include "platform/print/printparameters.h"

#include <QBuffer>
#include <QDir>
#include <QFileDialog>
#include <QListWidget>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace {

// Asks the print system about one printer. detailed() calls this on the first use of a queue, so
// that listing the queues needs only their names.
void addSystemDetails(PrintQueue& queue) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue.name);
    queue.pageSizes = info.supportedPageSizes();
    queue.colorModes = info.supportedColorModes();
    // A printer that reports no colour modes counts as grey only, because supportsColour is
    // derived from this list just below.
    if (queue.colorModes.isEmpty())
        queue.colorModes = {QPrinter::GrayScale};
    queue.supportsColour = queue.colorModes.contains(QPrinter::Color);
    queue.duplexModes = info.supportedDuplexModes();
    if (queue.duplexModes.isEmpty())
        queue.duplexModes = {QPrinter::DuplexNone};
    const QPageSize size = info.defaultPageSize();
    queue.settings.pageSize = size.isValid() ? size : QPageSize(QPageSize::A4);
    queue.settings.colorMode = queue.supportsColour ? info.defaultColorMode() : QPrinter::GrayScale;
    queue.settings.duplex = info.defaultDuplexMode();
}

// Sets only what the list shows and which kind of queue it is; paper and colour come later from
// addPdfFileDetails.
PrintQueue pdfFileQueue() {
    PrintQueue queue;
    queue.label = PrintingLibrary::texts().pdfQueueLabel;
    queue.writesPdfFile = true;
    return queue;
}

// The locale's paper unless one is named: the lookup builds a printer.
void addPdfFileDetails(PrintQueue& queue, const std::optional<QPageSize>& paper = std::nullopt) {
    queue.pageSizes = {QPageSize(QPageSize::A4), QPageSize(QPageSize::A3), QPageSize(QPageSize::A5),
                       QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal)};
    queue.colorModes = {QPrinter::Color, QPrinter::GrayScale};
    queue.supportsColour = true;
    queue.duplexModes = {QPrinter::DuplexNone};
    if (paper) {
        queue.settings.pageSize = *paper;
    } else {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        queue.settings.pageSize = printer.pageLayout().pageSize();
    }
    queue.settings.colorMode = QPrinter::Color;
}

} // namespace

PrintingLibrary::PrintingLibrary() = default;

PrintingLibrary::~PrintingLibrary() {
    spoolTerminate();
}

// Starts from a clean state, closing any open job. When a temporary file can be opened, the result
// is true without asking for the printers, and list() does that later on demand.
bool PrintingLibrary::spoolInitialize() {
    spoolTerminate();
    initialized_ = true;
    // The PDF file queue alone makes printing possible.
    QTemporaryFile probe;
    if (probe.open())
        return true;
    list();
    // list() always adds the PDF file queue, so only a count above one proves that there is a
    // system printer.
    return queues_.size() > 1;
}

// Fills the queues on first need and then keeps them until spoolTerminate. Before an
// initialization it does nothing, so the queues stay empty and both indexes stay -1.
void PrintingLibrary::list() const {
    if (listed_ || !initialized_)
        return;
    listed_ = true;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    for (const QString& name : QPrinterInfo::availablePrinterNames()) {
        PrintQueue queue;
        queue.name = name;
        queue.isDefault = !defaultName.isEmpty() && name == defaultName;
        queue.label = queue.isDefault ? texts().defaultQueueLabel.arg(name) : name;
        queues_.push_back(std::move(queue));
    }
    queues_.push_back(pdfFileQueue());
    // Without a default printer the first entry is preselected: the first system printer, or the
    // PDF file queue when there is none.
    selected_ = 0;
    for (int i = 0; i < static_cast<int>(queues_.size()); ++i) {
        if (queues_[i].isDefault) {
            selected_ = i;
            break;
        }
    }
    chosen_ = selected_;
}

const std::vector<PrintQueue>& PrintingLibrary::queues() const {
    list();
    return queues_;
}

int PrintingLibrary::selectedQueue() const {
    list();
    return selected_;
}

int PrintingLibrary::chosenQueue() const {
    list();
    return chosen_;
}

// Sets the library up with the PDF file queue alone and a fixed path, so that a job starts without
// the file chooser. An unknown paper name returns false and leaves the library terminated, since
// the earlier state is dropped first.
bool PrintingLibrary::spoolInitializePdfFile(const QString& path, const QString& paperName,
                                             bool colour) {
    spoolTerminate();
    const std::optional<QPageSize> paper = paperSize(paperName);
    if (!paper)
        return false;
    initialized_ = true;
    PrintQueue queue = pdfFileQueue();
    addPdfFileDetails(queue, paper);
    // Marks the queue as complete so that detailed() does not replace the paper and colour given
    // here with the defaults.
    queue.detailsKnown = true;
    queue.settings.colorMode = colour ? QPrinter::Color : QPrinter::GrayScale;
    queues_.push_back(queue);
    // Keeps list() from adding the system's printers to this single queue.
    listed_ = true;
    selected_ = chosen_ = 0;
    presetPdfPath_ = path;
    return true;
}

// Looks the name up among Qt's page size keys without regard to case, so "a4" finds A4. Custom is
// left out because it stands for no fixed size.
std::optional<QPageSize> PrintingLibrary::paperSize(const QString& name) {
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageSizeId = static_cast<QPageSize::PageSizeId>(id);
        if (pageSizeId != QPageSize::Custom &&
            QPageSize::key(pageSizeId).compare(name, Qt::CaseInsensitive) == 0)
            return QPageSize(pageSizeId);
    }
    return std::nullopt;
}

// Moves only the highlighted queue; jobs go to chosen_, which spoolSetDef sets. An index out of
// range is ignored, such as the -1 a list widget reports when no row is current.
void PrintingLibrary::selectQueue(int index) {
    list();
    if (index >= 0 && index < static_cast<int>(queues_.size()))
        selected_ = index;
}

// Every reader of a queue's settings comes through here, which fills them in on first use. The
// index must be valid, as it is not checked, and the reference holds only until spoolTerminate
// clears the queues.
PrintQueue& PrintingLibrary::detailed(int index) const {
    list();
    PrintQueue& queue = queues_[index];
    if (!queue.detailsKnown) {
        if (queue.writesPdfFile)
            addPdfFileDetails(queue);
        else
            addSystemDetails(queue);
        queue.detailsKnown = true;
    }
    return queue;
}

const PrintQueue& PrintingLibrary::queue(int index) const {
    return detailed(index);
}

// True only when the queue can print colour and is also set to do so: a colour printer switched to
// grey gives false.
bool PrintingLibrary::printsColour(int index) const {
    list();
    if (index < 0 || index >= static_cast<int>(queues_.size()))
        return false;
    const PrintQueue& queue = detailed(index);
    return queue.supportsColour && queue.settings.colorMode == QPrinter::Color;
}

void PrintingLibrary::spoolBeginSetup(QListWidget* listBox) {
    // Cuts the link to an earlier list box first, so that refilling the same box below does not
    // change selected_ through the old connection.
    spoolEndSetup();
    if (!initialized_ || !listBox)
        return;
    list();
    listBox_ = listBox;
    listBox->clear();
    for (const PrintQueue& queue : queues_)
        listBox->addItem(queue.label);
    // A selection that spoolSetDef never confirmed is forgotten here: the box opens on the queue
    // that jobs really use.
    selected_ = chosen_;
    listBox->setCurrentRow(selected_);
    // Connected only after the box is filled and its row is set, so that selectQueue hears later
    // changes alone. The box as context ends the connection when it is destroyed.
    selectionFollower_ = QObject::connect(listBox, &QListWidget::currentRowChanged, listBox,
                                          [this](int row) { selectQueue(row); });
}

void PrintingLibrary::spoolJobProp() {
    list();
    if (!initialized_ || selected_ < 0)
        return;
    PrintQueue& queue = detailed(selected_);
    // The presenter edits a copy, so a cancelled dialog leaves the queue's settings as they were.
    // The settings belong to the highlighted queue, whether or not it has been confirmed.
    PrintJobSettings settings = queue.settings;
    QWidget* owner = listBox_ ? listBox_->window() : nullptr;
    if (settingsPresenter()(owner, queue, settings))
        queue.settings = settings;
}

// Confirms the highlighted queue as the one spoolBeginSpool prints on; until then a new selection
// has no effect on jobs.
void PrintingLibrary::spoolSetDef() {
    list();
    if (initialized_ && selected_ >= 0)
        chosen_ = selected_;
}

void PrintingLibrary::spoolEndSetup() {
    QObject::disconnect(selectionFollower_);
    listBox_ = nullptr;
}

// Opens a job on the chosen queue and returns the space to draw its page in. The library owns that
// space: it ends with spoolEndSpool, the next spoolBeginSpool or spoolTerminate. Null means no
// job; spoolError_ then holds a reason if something failed, and is empty if the user cancelled or
// there is no queue.
PresentationSpace* PrintingLibrary::spoolBeginSpool(const QString& jobName,
                                                    const QString& documentName,
                                                    const QString& queueParameters) {
    closeJob();
    spoolError_.clear();
    list();
    if (!initialized_ || chosen_ < 0)
        return nullptr;
    const PrintQueue& queue = detailed(chosen_);
    const PrintParameters parameters = PrintParameters::parse(queueParameters);

    QPagedPaintDevice* device = nullptr;
    if (queue.writesPdfFile) {
        const QString path =
            presetPdfPath_.isEmpty()
                ? pdfFileChooser()(listBox_ ? listBox_->window() : nullptr, suggestedPdfPath())
                : presetPdfPath_;
        // An empty path means that the chooser was cancelled, which is no error, so spoolError_
        // stays empty.
        if (path.isEmpty())
            return nullptr;
        // The page is made in memory and reaches the file through
        // AtomicFile at the end: the PDF engine neither checks its writes
        // nor minds what it opens (a FIFO would hold it for ever).
        const AtomicFile::Result target = AtomicFile::check(path);
        if (!target.ok) {
            spoolError_ = target.reason;
            return nullptr;
        }
        pdfPath_ = path;
        // The writer keeps a plain pointer to this buffer, so the buffer has to outlive it;
        // closeJob resets them in that order.
        pdfBuffer_ = std::make_unique<QBuffer>();
        pdfBuffer_->open(QIODevice::WriteOnly);
        pdfWriter_ = std::make_unique<QPdfWriter>(pdfBuffer_.get());
        pdfWriter_->setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        pdfWriter_->setCreator(jobName);
        pdfWriter_->setTitle(documentName);
        pdfWriter_->setResolution(JobResolution);
        // The whole sheet is the page, as on a printer set to full page.
        QPageLayout layout(queue.settings.pageSize, queue.settings.orientation, QMarginsF());
        layout.setMode(QPageLayout::FullPageMode);
        pdfWriter_->setPageLayout(layout);
        device = pdfWriter_.get();
    } else {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setPrinterName(queue.name);
        printer_->setResolution(JobResolution);
        printer_->setDocName(documentName);
        printer_->setCopyCount(parameters.copies);
        printer_->setFullPage(true);
        printer_->setPageSize(queue.settings.pageSize);
        printer_->setPageOrientation(queue.settings.orientation);
        printer_->setColorMode(queue.settings.colorMode);
        printer_->setDuplex(queue.settings.duplex);
        device = printer_.get();
    }
    // Kept for the whole job: this is the queue's colour setting at the start, which also decides
    // below whether a PDF page is drawn in grey.
    colourDevice_ = printsColour(chosen_);

    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device)) {
        painter_.reset();
        if (spoolError_.isEmpty())
            spoolError_ = QStringLiteral("the print job could not be opened");
        return nullptr;
    }
    // Both branches give the full sheet in pixels at the job's resolution, the unit in which the
    // picture area is worked out below.
    const QRectF paper = printer_ ? printer_->paperRect(QPrinter::DevicePixel)
                                  : QRectF(pdfWriter_->pageLayout().fullRectPixels(JobResolution));
    // For a printer the copies are read back from the device; a PDF job only records the number
    // asked for.
    job_ = Job{documentName, printer_ ? printer_->copyCount() : parameters.copies,
               device->pageLayout().pageSize(), paper};
    const QRect area = parameters.area(paper.size()).toRect();
    // Moves the origin to the corner of the picture area, so the page draws from (0, 0). The clip
    // is set after the move and therefore in the same coordinates; it keeps drawing out of the
    // margins.
    painter_->translate(area.topLeft());
    painter_->setClipRect(QRect(QPoint(0, 0), area.size()));
    painter_->setRenderHint(QPainter::Antialiasing);
    auto space = std::make_unique<PainterPresentationSpace>(*painter_, area.width(), area.height());
    // A printer set to grey converts the colours itself; the PDF writer
    // knows no grey.
    space->setGrey(pdfWriter_ && !colourDevice_);
    space_ = std::move(space);
    return space_.get();
}

// Finishes the page and, for a PDF job, writes the file. Returns false without an open job, and so
// also on a second call in a row.
bool PrintingLibrary::spoolEndSpool() {
    if (!painter_)
        return false;
    // The space draws through the painter and has to go first. Ending the painter completes the
    // PDF in the buffer, so savePdfFile can only run after it.
    space_.reset();
    const bool ended = painter_->end();
    painter_.reset();
    if (!pdfBuffer_)
        return ended;
    // When the painter fails to end, nothing is written and the target file keeps its contents.
    return ended && savePdfFile();
}

bool PrintingLibrary::savePdfFile() {
    const QByteArray& contents = pdfBuffer_->data();
    // The engine ends every document with this mark: a page short of it
    // did not get into memory whole.
    if (!contents.trimmed().endsWith("%%EOF")) {
        spoolError_ = QStringLiteral("the PDF page could not be made");
        return false;
    }
    const AtomicFile::Result written = AtomicFile::write(pdfPath_, contents);
    spoolError_ = written.reason;
    return written.ok;
}

void PrintingLibrary::closeJob() {
    // The print service cannot take back an open job: one left open is
    // handed over as it stands.
    space_.reset();
    // The painter has to go before the printer or writer it paints on, and the writer before its
    // buffer.
    painter_.reset();
    printer_.reset();
    pdfWriter_.reset();
    job_.reset();
    colourDevice_ = false;
    // A PDF job left open is dropped with its buffer, because only spoolEndSpool saves it to the
    // file.
    pdfBuffer_.reset();
    pdfPath_.clear();
}

// Returns to the state before initialization. Both initializers and the destructor start here, so
// it must work in any state, also when nothing was set up. References from queues() and queue() to
// single queues end here.
void PrintingLibrary::spoolTerminate() {
    spoolEndSetup();
    closeJob();
    queues_.clear();
    listed_ = false;
    selected_ = -1;
    chosen_ = -1;
    initialized_ = false;
    presetPdfPath_.clear();
}

QString PrintingLibrary::suggestedPdfPath() {
    return QDir::home().filePath(QStringLiteral("Cyclarin.pdf"));
}

// One set of texts serves all library objects in the process.
PrintingTexts& PrintingLibrary::installedTexts() {
    static PrintingTexts texts;
    return texts;
}

// Queue labels are copied from the texts when the list is built, so new texts reach them only
// after the library is initialized again.
void PrintingLibrary::setTexts(const PrintingTexts& texts) {
    installedTexts() = texts;
}

const PrintingTexts& PrintingLibrary::texts() {
    return installedTexts();
}

void PrintingLibrary::setSettingsPresenter(SettingsPresenter presenter) {
    settingsPresenter() = std::move(presenter);
}

void PrintingLibrary::setPdfFileChooser(PdfFileChooser chooser) {
    pdfFileChooser() = std::move(chooser);
}

PrintingLibrary::SettingsPresenter& PrintingLibrary::settingsPresenter() {
    static SettingsPresenter presenter;
    // The standard dialog is put in on first use, and again after an empty presenter has been set.
    // It writes to settings only when accepted, as spoolJobProp expects.
    if (!presenter) {
        presenter = [](QWidget* owner, const PrintQueue& queue, PrintJobSettings& settings) {
            PrintJobSettingsDialog dialog(queue, texts(), owner);
            if (dialog.exec() != QDialog::Accepted)
                return false;
            settings = dialog.settings();
            return true;
        };
    }
    return presenter;
}

PrintingLibrary::PdfFileChooser& PrintingLibrary::pdfFileChooser() {
    static PdfFileChooser chooser;
    if (!chooser) {
        chooser = [](QWidget* owner, const QString& suggestedPath) {
            // A path in this environment variable answers for the user, and no dialog opens.
            const QString preset = qEnvironmentVariable(PdfFileVariable);
            if (!preset.isEmpty())
                return preset;
            // A cancelled dialog gives an empty string, which spoolBeginSpool takes as no job.
            return QFileDialog::getSaveFileName(owner, texts().pdfFileDialogTitle, suggestedPath,
                                                texts().pdfFileFilter);
        };
    }
    return chooser;
}
