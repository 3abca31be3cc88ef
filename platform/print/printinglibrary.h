// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/print/printingtexts.h"
#include "platform/print/printqueue.h"

#include <QMetaObject>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PresentationSpace;
class QBuffer;
class QListWidget;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;
class QWidget;

// The printing interface over Qt PrintSupport: the system's print queues
// and a queue that writes a PDF file. One object serves one print command,
// from spoolInitialize() to spoolTerminate().
class PrintingLibrary {
public:
    // Shows the job settings of a queue; true when the user accepted them.
    using SettingsPresenter =
        std::function<bool(QWidget* owner, const PrintQueue& queue, PrintJobSettings& settings)>;
    // Asks where the PDF file goes; an empty answer cancels the job.
    using PdfFileChooser = std::function<QString(QWidget* owner, const QString& suggestedPath)>;

    // When set, the PDF file queue writes to this path without asking.
    static constexpr const char* PdfFileVariable = "CYCLARIN_PDF_FILE";
    // Device resolution of every job: fine enough for the curves, and the
    // page's sizes in a range that the chart's integer layout suits.
    static constexpr int JobResolution = 300;

    PrintingLibrary();
    ~PrintingLibrary();
    PrintingLibrary(const PrintingLibrary&) = delete;
    PrintingLibrary& operator=(const PrintingLibrary&) = delete;

    // True when printing is possible: a PDF file can be written or the
    // system has a print queue. The print service is asked for the queues'
    // names only when the answer or the list needs them, so that a probe
    // that only wants the answer costs no round trip.
    bool spoolInitialize();
    // Sets the library up as if the printer dialog had chosen the PDF file queue with these
    // job settings: the next job writes to path, on the named paper, in colour or in grey,
    // without asking. False for a paper name that paperSize() does not know.
    bool spoolInitializePdfFile(const QString& path, const QString& paperName, bool colour);
    // Fills the list box with the queues, preselects the chosen one and
    // follows the selection in it until spoolEndSetup().
    void spoolBeginSetup(QListWidget* listBox);
    // The job settings of the selected queue; accepted settings apply to
    // the next job on it.
    void spoolJobProp();
    // The selected queue becomes the one the next job prints to.
    void spoolSetDef();
    void spoolEndSetup();
    // Opens a job on the chosen queue and hands back the presentation space
    // of its page: the picture area that the queue-processor parameters
    // give, in device pixels of the area. Null when no job could be opened.
    PresentationSpace* spoolBeginSpool(const QString& jobName, const QString& documentName,
                                       const QString& queueParameters);
    // Closes the page and hands it to the spooler; true when it got there.
    // The PDF file queue writes its file only now, through AtomicFile.
    bool spoolEndSpool();
    // Why the last job could not be opened or ended, for people; empty when
    // no reason is known.
    const QString& spoolError() const { return spoolError_; }
    void spoolTerminate();

    bool isInitialized() const { return initialized_; }
    // Names, labels and the default mark; details only of the queues
    // looked at through queue().
    const std::vector<PrintQueue>& queues() const;
    // The queue with its page sizes, colour and duplex modes and settings;
    // index within queues().
    const PrintQueue& queue(int index) const;
    int selectedQueue() const;
    void selectQueue(int index);
    int chosenQueue() const;
    // Whether a job on the queue would print colour, with its settings.
    bool printsColour(int queueIndex) const;
    // Whether the open job's device prints colour.
    bool isColourDevice() const { return colourDevice_; }
    // What the open job was opened with; null without a job. Lives until
    // terminate.
    struct Job {
        QString documentName;
        int copies = 1;
        QPageSize pageSize;
        // The whole sheet in device pixels.
        QRectF paper;
    };
    const Job* job() const { return job_ ? &*job_ : nullptr; }

    // The texts of the job settings and the PDF file dialog, for every
    // print command from now on.
    static void setTexts(const PrintingTexts& texts);
    static const PrintingTexts& texts();

    static void setSettingsPresenter(SettingsPresenter presenter);
    static void setPdfFileChooser(PdfFileChooser chooser);
    static QString suggestedPdfPath();
    // The paper of a name such as "A4", "Letter" or "Legal", in any case.
    static std::optional<QPageSize> paperSize(const QString& name);

private:
    static SettingsPresenter& settingsPresenter();
    static PrintingTexts& installedTexts();
    static PdfFileChooser& pdfFileChooser();
    void closeJob();
    bool savePdfFile();

    bool initialized_ = false;
    PrintQueue& detailed(int index) const;
    // Lists the queues, the default preselected, unless that was done.
    void list() const;

    // The list and the details are made on first use, also through const
    // accessors.
    mutable bool listed_ = false;
    mutable std::vector<PrintQueue> queues_;
    mutable int selected_ = -1;
    mutable int chosen_ = -1;
    QListWidget* listBox_ = nullptr;
    QMetaObject::Connection selectionFollower_;
    // A queue's job goes through a printer; the PDF file queue's through a
    // PDF writer, which costs no round trip to the print service.
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPdfWriter> pdfWriter_;
    std::optional<Job> job_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<PresentationSpace> space_;
    bool colourDevice_ = false;
    QString presetPdfPath_;
    // The PDF file job's page in memory and the file it goes to.
    std::unique_ptr<QBuffer> pdfBuffer_;
    QString pdfPath_;
    QString spoolError_;
};
