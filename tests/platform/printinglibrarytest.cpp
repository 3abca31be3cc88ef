// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print/printinglibrary.h"

#include "platform/draw/presentationspace.h"
#include "platform/print/printparameters.h"
#include "testsupport.h"

#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

QString pdfText(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Gives -1 when no queue has the name, which the caller uses to skip on machines without the
// prepared print service.
int queueIndex(const PrintingLibrary& library, const QString& name) {
    for (int i = 0; i < static_cast<int>(library.queues().size()); ++i)
        if (library.queues()[i].name == name)
            return i;
    return -1;
}

// Relies on the PDF file queue being the last entry, which the listing test checks. The list must
// not be empty.
int pdfQueueIndex(const PrintingLibrary& library) {
    return static_cast<int>(library.queues().size()) - 1;
}

TEST(PrintParameters, ParsesCopiesAndPictureArea) {
    struct Case {
        const char* text;
        int copies;
        // Percentages of the paper, not lengths. The defaults of 100, 100, 0 and 0 cover the whole
        // page.
        double width, height, left, top;
    };
    // Keywords match in either case, and an entry that is invalid or incomplete is dropped as a
    // whole: "ARE=0,90,5,5" loses its offsets along with its width. Offsets are limited to what
    // the size leaves free, so with 90 by 90 both 20 and 15 become 10.
    const Case cases[] = {
        {"COP=1 ARE=90,90,5,5", 1, 90, 90, 5, 5},
        {"", 1, 100, 100, 0, 0},
        {"COP=3", 3, 100, 100, 0, 0},
        {"cop=2  are=50,60,10,20", 2, 50, 60, 10, 20},
        {"COP=0 ARE=90,90", 1, 100, 100, 0, 0},       // invalid entries keep defaults
        {"ARE=90,90,20,15 XYZ=7", 1, 90, 90, 10, 10}, // offsets keep the area on the page
        {"ARE=0,90,5,5 COP=x", 1, 100, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PrintParameters p = PrintParameters::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(p.copies, c.copies);
        EXPECT_DOUBLE_EQ(p.areaWidth, c.width);
        EXPECT_DOUBLE_EQ(p.areaHeight, c.height);
        EXPECT_DOUBLE_EQ(p.areaLeft, c.left);
        EXPECT_DOUBLE_EQ(p.areaTop, c.top);
    }
    // On a page of 1000 by 2000, five percent gives offsets of 50 and 100, and ninety percent
    // gives 900 by 1800.
    EXPECT_EQ(PrintParameters::parse(QStringLiteral("ARE=90,90,5,5")).area(QSizeF(1000, 2000)),
              QRectF(50, 100, 900, 1800));
}

class PrintingLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        PrintingLibrary::setPdfFileChooser(
            [this](QWidget*, const QString&) { return directory.file(QStringLiteral("out.pdf")); });
        // Returning false stands for a declined dialog, so the settings stay as they were unless a
        // test installs its own presenter.
        PrintingLibrary::setSettingsPresenter(
            [](QWidget*, const PrintQueue&, PrintJobSettings&) { return false; });
        ASSERT_TRUE(library.spoolInitialize());
    }
    void TearDown() override {
        library.spoolTerminate();
        // The chooser captured this fixture and the hook outlives it, so it has to be cleared
        // before the object goes away.
        PrintingLibrary::setPdfFileChooser(nullptr);
        PrintingLibrary::setSettingsPresenter(nullptr);
    }

    // Prints one line of text into the PDF file queue.
    bool printText(const QString& text) {
        // Selecting alone does not decide where a job goes. spoolSetDef turns the selected queue
        // into the chosen one.
        library.selectQueue(pdfQueueIndex(library));
        library.spoolSetDef();
        PresentationSpace* space = library.spoolBeginSpool(QStringLiteral("Cyclarin Output"),
                                                           QStringLiteral("Cyclarin Output"),
                                                           QStringLiteral("COP=1 ARE=90,90,5,5"));
        // A null space means that no job was opened, so there is nothing to draw into or to end.
        if (!space)
            return false;
        space->setCharBox(40, 40);
        space->charStringAt(Point{100, space->height() / 2}, text);
        return library.spoolEndSpool();
    }

    TestDirectory directory;
    PrintingLibrary library;
};

TEST_F(PrintingLibraryTest, ListsTheQueuesWithTheDefaultPreselectedAndThePdfFileLast) {
    const auto& queues = library.queues();
    ASSERT_FALSE(queues.empty());
    EXPECT_TRUE(queues.back().writesPdfFile);
    EXPECT_TRUE(queues.back().supportsColour);
    int defaults = 0;
    // Stops before the last entry, which is the PDF file queue. Adding to i avoids subtracting
    // from an unsigned size.
    for (size_t i = 0; i + 1 < queues.size(); ++i) {
        EXPECT_FALSE(queues[i].writesPdfFile);
        if (queues[i].isDefault) {
            ++defaults;
            EXPECT_EQ(library.selectedQueue(), static_cast<int>(i));
            EXPECT_TRUE(queues[i].label.contains(QStringLiteral("default")));
        }
    }
    EXPECT_LE(defaults, 1);
    // A system need not have a default queue. The first entry is preselected then, which is the
    // PDF file queue if it is the only one.
    if (defaults == 0) {
        EXPECT_EQ(library.selectedQueue(), 0);
    }
    EXPECT_EQ(library.chosenQueue(), library.selectedQueue());
}

// Asking every queue for its details costs a round trip each to the print
// service; the start-up probe and the list box need only the names.
TEST_F(PrintingLibraryTest, AsksForAQueuesDetailsOnlyWhenTheyAreNeeded) {
    // Listing the queues must leave their details unread. A later loop checks the same for the
    // queues that were never asked about.
    for (const PrintQueue& queue : library.queues())
        EXPECT_FALSE(queue.detailsKnown) << queue.label.toStdString();
    QListWidget listBox;
    library.spoolBeginSetup(&listBox);
    listBox.setCurrentRow(pdfQueueIndex(library));
    QList<QPageSize> offered;
    // The presenter is where the details become visible: spoolJobProp has to fill them in before
    // it hands over the queue.
    PrintingLibrary::setSettingsPresenter(
        [&](QWidget*, const PrintQueue& queue, PrintJobSettings&) {
            offered = queue.pageSizes;
            return false;
        });
    library.spoolJobProp();
    library.spoolEndSetup();
    EXPECT_TRUE(offered.contains(QPageSize(QPageSize::A4)));
    // Moving through the list and opening one queue's settings must not load the details of the
    // others.
    for (int i = 0; i < pdfQueueIndex(library); ++i)
        EXPECT_FALSE(library.queues()[i].detailsKnown);
    EXPECT_TRUE(library.queue(pdfQueueIndex(library)).detailsKnown);
}

TEST_F(PrintingLibraryTest, FollowsTheListBoxUntilSetupEndsAndOnlySetDefChooses) {
    QListWidget listBox;
    library.spoolBeginSetup(&listBox);
    ASSERT_EQ(listBox.count(), static_cast<int>(library.queues().size()));
    EXPECT_EQ(listBox.item(listBox.count() - 1)->text(), library.queues().back().label);
    EXPECT_EQ(listBox.currentRow(), library.chosenQueue());

    // Moving the list box changes the selected queue only. The chosen one keeps its old value
    // until spoolSetDef is called.
    const int chosenBefore = library.chosenQueue();
    listBox.setCurrentRow(pdfQueueIndex(library));
    EXPECT_EQ(library.selectedQueue(), pdfQueueIndex(library));
    EXPECT_EQ(library.chosenQueue(), chosenBefore);
    library.spoolSetDef();
    EXPECT_EQ(library.chosenQueue(), pdfQueueIndex(library));

    library.spoolEndSetup();
    // The list box still exists here, but after spoolEndSetup its row changes must no longer reach
    // the library.
    listBox.setCurrentRow(0);
    EXPECT_EQ(library.selectedQueue(), pdfQueueIndex(library));
}

TEST_F(PrintingLibraryTest, PdfQueueOpensTheJobAsAskedAndWritesAReadableFile) {
    if (!CanStartPrograms)
        GTEST_SKIP() << "pdftotext cannot be started under the thread sanitizer";
    library.selectQueue(pdfQueueIndex(library));
    library.spoolSetDef();
    PresentationSpace* space = library.spoolBeginSpool(QStringLiteral("Cyclarin Output"),
                                                       QStringLiteral("Cyclarin Output"),
                                                       QStringLiteral("COP=1 ARE=90,90,5,5"));
    // Stops the test on null, since the space is used for measuring and drawing below.
    ASSERT_NE(space, nullptr);
    const PrintingLibrary::Job* job = library.job();
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->documentName, QStringLiteral("Cyclarin Output"));
    EXPECT_EQ(job->copies, 1);
    EXPECT_TRUE(library.isColourDevice());
    const QRectF paper = job->paper;
    // ARE=90,90 leaves nine tenths of the paper in each direction. The tolerance of one unit
    // allows for rounding to whole units.
    EXPECT_NEAR(space->width(), 0.9 * paper.width(), 1.0);
    EXPECT_NEAR(space->height(), 0.9 * paper.height(), 1.0);

    space->setCharBox(40, 40);
    space->charStringAt(Point{100, space->height() / 2}, QStringLiteral("Physical Emotional"));
    // The file is read only after the spool has ended, because a PDF is not complete until its job
    // is closed.
    EXPECT_TRUE(library.spoolEndSpool());
    EXPECT_TRUE(pdfText(directory.file(QStringLiteral("out.pdf")))
                    .contains(QStringLiteral("Physical Emotional")));
}

TEST_F(PrintingLibraryTest, AcceptedJobSettingsApplyToTheNextJobAndDeclinedOnesDoNot) {
    library.selectQueue(pdfQueueIndex(library));
    int shown = 0;
    // Captured by reference, so changing it between the two calls makes the same presenter accept
    // first and decline afterwards.
    bool accept = true;
    PrintingLibrary::setSettingsPresenter(
        [&](QWidget*, const PrintQueue& queue, PrintJobSettings& settings) {
            ++shown;
            EXPECT_TRUE(queue.writesPdfFile);
            if (accept) {
                settings.orientation = QPageLayout::Landscape;
                settings.colorMode = QPrinter::GrayScale;
                settings.pageSize = QPageSize(QPageSize::A5);
            } else {
                // Changes the settings and then declines. If this leaked into the stored settings,
                // the page would come out upright and the width check below would fail.
                settings.orientation = QPageLayout::Portrait;
            }
            return accept;
        });
    library.spoolJobProp();
    accept = false;
    library.spoolJobProp();
    EXPECT_EQ(shown, 2);
    library.spoolSetDef();

    PresentationSpace* space = library.spoolBeginSpool(
        QStringLiteral("Cyclarin Output"), QStringLiteral("Cyclarin Output"), QString());
    ASSERT_NE(space, nullptr);
    // Landscape, grey and A5 all come from the accepted round. The PDF file queue does support
    // colour, so the answer about the device must follow the setting.
    EXPECT_GT(space->width(), space->height());
    EXPECT_FALSE(library.isColourDevice());
    EXPECT_EQ(library.job()->pageSize.id(), QPageSize::A5);
    EXPECT_TRUE(library.spoolEndSpool());
}

TEST_F(PrintingLibraryTest, NoFileChosenOpensNoJob) {
    // An empty path stands for a cancelled file dialog. The job must then not open, and no file
    // may be left behind.
    PrintingLibrary::setPdfFileChooser([](QWidget*, const QString&) { return QString(); });
    EXPECT_FALSE(printText(QStringLiteral("nothing")));
    EXPECT_EQ(library.job(), nullptr);
    EXPECT_FALSE(QFile::exists(directory.file(QStringLiteral("out.pdf"))));
}

TEST_F(PrintingLibraryTest, TerminateAbandonsAnOpenJobAndCallsWithoutAJobAreHarmless) {
    // Without an open job, ending the spool reports false, and asking for job settings simply goes
    // to the presenter.
    EXPECT_FALSE(library.spoolEndSpool());
    library.spoolJobProp();
    library.selectQueue(pdfQueueIndex(library));
    library.spoolSetDef();
    ASSERT_NE(library.spoolBeginSpool(QStringLiteral("Cyclarin Output"),
                                      QStringLiteral("Cyclarin Output"), QString()),
              nullptr);
    // Called while the job is still open, and TearDown calls it again, so terminating twice has to
    // work.
    library.spoolTerminate();
    EXPECT_FALSE(library.isInitialized());
    EXPECT_EQ(library.job(), nullptr);
    // After terminating, the earlier queue choice does not help: beginning a spool gives null
    // until the library is initialized again.
    EXPECT_EQ(library.spoolBeginSpool(QStringLiteral("Cyclarin Output"),
                                      QStringLiteral("Cyclarin Output"), QString()),
              nullptr);
}

TEST_F(PrintingLibraryTest, SuggestsAFileInTheHomeDirectory) {
    if (!CanStartPrograms)
        GTEST_SKIP() << "pdftotext cannot be started under the thread sanitizer";
    EXPECT_TRUE(PrintingLibrary::suggestedPdfPath().endsWith(QStringLiteral("/Cyclarin.pdf")));
    // The variable answers for the real chooser without asking.
    PrintingLibrary::setPdfFileChooser(nullptr);
    const QString path = directory.file(QStringLiteral("from-variable.pdf"));
    // The path comes from the environment only because the fixture's chooser has been removed just
    // above.
    qputenv(PrintingLibrary::PdfFileVariable, path.toLocal8Bit());
    // An expectation and not an assertion, so that a failure still reaches the line that clears
    // the variable for later tests.
    EXPECT_TRUE(printText(QStringLiteral("Intuitional")));
    qunsetenv(PrintingLibrary::PdfFileVariable);
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("Intuitional")));
}

// The queues that scripts/start-cups.sh sets up: a colour one and a black-and-white one.
TEST_F(PrintingLibraryTest, ColourCapabilityComesFromTheSystemQueue) {
    const int colour = queueIndex(library, QStringLiteral("CyclarinPDF"));
    const int gray = queueIndex(library, QStringLiteral("CyclarinGray"));
    // Both queues are needed, since the test compares a device with colour against one without.
    if (colour < 0 || gray < 0)
        GTEST_SKIP() << "no print service with the CyclarinPDF and CyclarinGray queues "
                        "(scripts/start-cups.sh sets them up)";
    EXPECT_TRUE(library.printsColour(colour));
    EXPECT_FALSE(library.printsColour(gray));
    // The user's choice of black and white counts too.
    PrintingLibrary::setSettingsPresenter([](QWidget*, const PrintQueue&, PrintJobSettings& s) {
        s.colorMode = QPrinter::GrayScale;
        return true;
    });
    // The settings belong to the selected queue, so the colour one has to be selected before they
    // are opened.
    library.selectQueue(colour);
    library.spoolJobProp();
    // Colour needs both the device and the settings to allow it: the same queue answered true
    // before grey was accepted.
    EXPECT_FALSE(library.printsColour(colour));
}

// A writable temporary file answers the probe without the print service;
// without one, only a system queue makes printing possible, and the list
// is still there for the print command.
TEST(PrintingLibraryProbe, WithoutATemporaryFileTheSystemQueuesDecide) {
    const QByteArray tmp = qgetenv("TMPDIR");
    // The directory does not exist, so no temporary file can be created in it and the probe has to
    // fall back on the queues.
    qputenv("TMPDIR", "/nonexistent/cyclarin-no-temp");
    // A library of its own, because the fixture insists that initialization succeeds, while here
    // it may rightly fail.
    PrintingLibrary library;
    const bool possible = library.spoolInitialize();
    // Restored before the first assertion, which could otherwise end the test with the broken
    // directory still set.
    if (tmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmp);
    ASSERT_FALSE(library.queues().empty());
    EXPECT_TRUE(library.queues().back().writesPdfFile);
    // The PDF file queue is listed in either case, so only a count above one shows that a system
    // queue exists. With the PDF entry alone, initialization must return false.
    EXPECT_EQ(possible, library.queues().size() > 1);
}

} // namespace
