// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartprintjob.h"
#include "core/commands.h"
#include "platform/draw/presentationspace.h"
#include "teststate.h"
#include "testsupport.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Extracts the text of a PDF with the pdftotext tool, where "-" sends it to standard output. If
// the tool cannot be started or needs more than 30 seconds the result is empty, so a search for
// expected text fails instead of hanging.
QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// What the page drawer saw of the job while it drew.
struct DrawnPage {
    // The flags start as the opposite of what the OK test expects, so one that was never filled in
    // cannot pass.
    bool colourPrinter = false;
    bool underWaitPointer = false;
    bool modalDialogRunning = true;
    QString documentName;
    int copies = 0;
    QSize size;
    QSizeF paper;
};

// Runs whole print jobs with the dialog replaced by a function and the output sent to a PDF file.
// A test first installs the answer, usually with answerDialog, then calls print, whose page drawer
// records the job's state in page while it draws. An empty page afterwards therefore means that
// nothing was drawn.
class ChartPrintJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        TestState::openProfile(directory.file(QStringLiteral("CYC.INI")));
        PrintingLibrary::setPdfFileChooser([this](QWidget*, const QString&) { return pdfPath(); });
        PrintingLibrary::setSettingsPresenter(
            [this](QWidget*, const PrintQueue&, PrintJobSettings&) {
                ++settingsShown;
                return true;
            });
    }
    void TearDown() override {
        ChartPrintJob::setDialogRunner(nullptr);
        PrintingLibrary::setPdfFileChooser(nullptr);
        PrintingLibrary::setSettingsPresenter(nullptr);
    }

    QString pdfPath() const { return directory.file(QStringLiteral("chart.pdf")); }

    // Answers the printer dialog as a user would: picks the PDF file queue
    // in the list, presses Settings as often as asked, then ends it.
    void answerDialog(int ending, int settingsPresses = 0) {
        // Runs later, from within print(), so the arguments are captured by copy; the fixture is
        // reached through this.
        ChartPrintJob::setDialogRunner([=, this](PrintingLibrary& printing, QWidget*) {
            modalDialogDuringDialog = TestState::modalDialogRunning();
            QListWidget listBox;
            printing.spoolBeginSetup(&listBox);
            listBox.setCurrentRow(listBox.count() - 1);
            for (int i = 0; i < settingsPresses; ++i)
                printing.spoolJobProp();
            // Only OK commits the selected row; any other ending leaves the selection unused.
            if (ending == DID_OK)
                printing.spoolSetDef();
            return ending;
        });
    }

    void print() {
        // The drawer may refer to job inside its own initialiser because it is not called before
        // run(), when job is complete.
        ChartPrintJob job([this, &job](PresentationSpace& space, const CycleLook& look) {
            DrawnPage seen;
            seen.colourPrinter = look.inColour();
            seen.underWaitPointer = QApplication::overrideCursor() &&
                                    QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            seen.modalDialogRunning = TestState::modalDialogRunning();
            // The job is open only while the page is drawn, so its values are copied out here.
            const PrintingLibrary::Job* opened = job.printing().job();
            seen.documentName = opened->documentName;
            seen.copies = opened->copies;
            seen.size = QSize(space.width(), space.height());
            seen.paper = opened->paper.size();
            page = seen;
            space.setCharBox(60, 60);
            space.charStringAt(Point{200, space.height() / 2},
                               QStringLiteral("Biorhythm chart for: Anna."));
        });
        job.run(nullptr);
        // Holds for every ending, including Cancel and a job that could not open.
        EXPECT_FALSE(job.printing().isInitialized());
    }

    TestDirectory directory;
    int settingsShown = 0;
    // Stays empty if the dialog was never asked for, so comparing it with true also proves that
    // the runner was called.
    std::optional<bool> modalDialogDuringDialog;
    std::optional<DrawnPage> page;
};

TEST_F(ChartPrintJobTest, CancelAfterSettingsPrintsNothing) {
    answerDialog(DID_CANCEL, 2);
    print();
    EXPECT_EQ(settingsShown, 2);
    EXPECT_FALSE(page.has_value());
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_EQ(modalDialogDuringDialog, true);
    EXPECT_FALSE(TestState::modalDialogRunning());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ChartPrintJobTest, OkPrintsOnePageOnTheChosenQueue) {
    answerDialog(DID_OK, 1);
    print();
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->documentName, QStringLiteral("Cyclarin Output"));
    EXPECT_EQ(page->copies, 1);
    // The drawing area is nine tenths of the paper each way: 900 units on paper 1000 wide. The
    // tolerance of 1 covers rounding to whole units.
    EXPECT_NEAR(page->size.width(), 0.9 * page->paper.width(), 1.0);
    EXPECT_NEAR(page->size.height(), 0.9 * page->paper.height(), 1.0);
    EXPECT_TRUE(page->colourPrinter);
    EXPECT_TRUE(page->underWaitPointer);
    // The dialog has already ended when the page is drawn, while the wait pointer is still up.
    EXPECT_FALSE(page->modalDialogRunning);
    EXPECT_EQ(modalDialogDuringDialog, true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(pdfText(pdfPath()).contains(QStringLiteral("Biorhythm chart for: Anna.")));
}

TEST_F(ChartPrintJobTest, EveryEndingButCancelPrints) {
    const struct {
        int ending;
        bool prints;
    } cases[] = {{DID_OK, true}, {DID_CANCEL, false}, {0, true}, {12389, true}};
    // Only DID_CANCEL stops the job; 0 and 12389 print just as DID_OK does.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        // The Cancel case follows one that prints, so the page and file left from that must be
        // cleared first.
        page.reset();
        QFile::remove(pdfPath());
        // answerDialog would commit the queue for DID_OK alone; here the PDF queue must be set for
        // every ending, so that only the ending decides.
        ChartPrintJob::setDialogRunner([&](PrintingLibrary& printing, QWidget*) {
            printing.selectQueue(static_cast<int>(printing.queues().size()) - 1);
            printing.spoolSetDef();
            return c.ending;
        });
        print();
        EXPECT_EQ(page.has_value(), c.prints);
        EXPECT_EQ(QFile::exists(pdfPath()), c.prints);
    }
}

TEST_F(ChartPrintJobTest, JobThatCannotOpenDrawsNothingAndRestoresThePointer) {
    // Replaces the chooser from SetUp: the dialog ends with OK, but the empty file name leaves the
    // job nothing to open.
    PrintingLibrary::setPdfFileChooser([](QWidget*, const QString&) { return QString(); });
    answerDialog(DID_OK);
    print();
    EXPECT_FALSE(page.has_value());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ChartPrintJobTest, BlackAndWhiteSettingTakesTheLineTypes) {
    // Changes the settings through the reference it is given. It is called only on a Settings
    // press, hence the one press asked for below.
    PrintingLibrary::setSettingsPresenter([](QWidget*, const PrintQueue&, PrintJobSettings& s) {
        s.colorMode = QPrinter::GrayScale;
        return true;
    });
    answerDialog(DID_OK, 1);
    print();
    ASSERT_TRUE(page.has_value());
    EXPECT_FALSE(page->colourPrinter);
}

} // namespace
