// SPDX-License-Identifier: GPL-3.0-or-later
// The chart printed through the program's own print path to real queues:
// the PDF file queue always, and the print service's PDF-writing queues
// that scripts/start-cups.sh sets up when a print service can run.
#include "chart/chartprintjob.h"
#include "chart/chartvariables.h"
#include "chart/chartwindow.h"
#include "core/commands.h"
#include "core/settingsprofile.h"
#include "platform/files/userprofile.h"
#include "platform/system/mutex.h"
#include "platform/window/window.h"
#include "teststate.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Prints a chart window through ChartPrintJob with the dialogs replaced by functions, then reads
// the resulting PDF back with pdftotext and pdftoppm. The fixture writes the persons into the
// settings, builds the window from them, and picks a queue by name. Both tests then check the
// page's texts and count green pixels to tell a coloured page from a black-and-white one. The
// current date is fixed so that the chart does not depend on the day of the run.
const CalendarDate Today{5, 1, 1996};

// Stands in for the main window: gives the value lock back.
class Owner : public Window {
protected:
    // Only UM_VALUES_READY has an effect; whatever the message, the answer is 0.
    MessageResult dispatch(const Message& message) override {
        if (message.id == UM_VALUES_READY)
            TestState::valueLock().release();
        return 0;
    }
};

// A program that cannot be started or takes more than 60 seconds gives an empty string, just like
// one that prints nothing. The exit code and the error output are not passed on.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The file that a queue writing to CUPS's file device fills; empty for
// any other queue.
QString queueFile(const QString& queue) {
    const QString line = run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue});
    const qsizetype at = line.indexOf(QStringLiteral("///"));
    if (at < 0)
        return QString();
    return line.mid(at + 2).trimmed();
}

// The jobs of a queue that are not done yet, one line each.
QString jobsOf(const QString& queue) {
    return run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}).trimmed();
}

int darkGreenPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The green of (0, 128, 0) counts, while black, white and greys do not: equal channels
            // cannot be above 90 and below 60 at once.
            if (c.green() > 90 && c.red() < 60 && c.blue() < 60)
                ++count;
        }
    return count;
}

class ChartPrintTest : public ::testing::Test {
protected:
    // The settings must be open before showPersons() writes to them, and the user profile is
    // written before the environment variable points to it.
    void SetUp() override {
        TestState::reset();
        ChartVariables::reset();
        TestState::openProfile(directory.file(QStringLiteral("CYC.INI")));
        Calendar::setTodayForTesting(Today);
        directory.write(QStringLiteral("user.ini"), "[PM_National]\niDate=1\nsDate=.\n");
        qputenv(UserProfile::OverrideVariable,
                directory.file(QStringLiteral("user.ini")).toLocal8Bit());
    }
    // These settings belong to the whole process and would carry over into the next test. The file
    // chooser also captures this fixture and must not be called once it is gone.
    void TearDown() override {
        ChartPrintJob::setDialogRunner(nullptr);
        PrintingLibrary::setPdfFileChooser(nullptr);
        Calendar::setTodayForTesting(std::nullopt);
        qunsetenv(UserProfile::OverrideVariable);
    }

    // Slots count from 1 and the list from 0. The first person gets day 4, month 2 and year 1954,
    // the third day 10, month 4 and year 1962. The formula suits short lists: the tenth person
    // would already get day 31 in month 11.
    void showPersons(const QStringList& names) {
        SettingsProfile& settings = TestState::settings();
        for (int k = 1; k <= names.size(); ++k) {
            settings.writeNumber(ProfileKey::forSlot(ProfileKey::LDay, k), 1 + 3 * k);
            settings.writeNumber(ProfileKey::forSlot(ProfileKey::LMonth, k), 1 + k % 12);
            settings.writeNumber(ProfileKey::forSlot(ProfileKey::LYear, k), 1950 + 4 * k);
            settings.writeText(ProfileKey::forSlot(ProfileKey::Name, k), names[k - 1]);
        }
        // Built after the settings are filled, since the window is handed them here.
        chart = std::make_unique<ChartWindow>(&owner, nullptr, TestState::texts(),
                                              TestState::settings());
        chart->resize(800, 600);
        // Delivers the events posted so far, as the test runs no event loop that would do it.
        QCoreApplication::sendPostedEvents();
    }

    // Prints the chart through the printer dialog's choices: the named
    // queue, or the PDF file queue for an empty name.
    void printTo(const QString& queueName) {
        // Takes the place of the question for a file name, so that the PDF lands in the test's
        // directory.
        PrintingLibrary::setPdfFileChooser([this](QWidget*, const QString&) {
            return directory.file(QStringLiteral("chart.pdf"));
        });
        // Takes the place of the printer dialog. The queue name is captured by value because the
        // function stays registered after printTo() returns, until TearDown().
        ChartPrintJob::setDialogRunner([queueName](PrintingLibrary& printing, QWidget*) {
            const auto& queues = printing.queues();
            // A name that matches no queue leaves the selection as it was.
            for (int i = 0; i < static_cast<int>(queues.size()); ++i)
                if (queues[i].name == queueName)
                    printing.selectQueue(i);
            printing.spoolSetDef();
            return DID_OK;
        });
        ChartPrintJob(*chart).run(nullptr);
    }

    // The page as a user sees it, rendered at 50 dpi.
    QImage render(const QString& pdf) {
        // With -singlefile, pdftoppm adds just .png to this prefix and no page number, so the name
        // to load is known.
        const QString prefix = directory.file(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
             QStringLiteral("-singlefile"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    void expectChartTexts(const QString& pdf, const QStringList& names) {
        // The dash sends the text to standard output, where run() picks it up.
        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Biorhythm chart for: "))) << text.toStdString();
        for (const QString& name : names)
            EXPECT_TRUE(text.contains(name)) << name.toStdString();
        for (const char* legend : {"Physical", "Emotional", "Intellectual", "Intuitional"})
            EXPECT_TRUE(text.contains(QLatin1String(legend))) << legend;
    }

    TestDirectory directory;
    Owner owner;
    // Declared after the owner and thus destroyed before it, as the window was given a pointer to
    // the owner.
    std::unique_ptr<ChartWindow> chart;
};

// Used both to fill the chart and as the names expected in the PDF's text.
const QStringList ThreePersons = {QStringLiteral("Anna Berg"), QStringLiteral("Carl Dorn"),
                                  QStringLiteral("Eva Fink")};

TEST_F(ChartPrintTest, PdfFileQueueWritesTheChartPage) {
    showPersons(ThreePersons);
    // The empty name selects the PDF file queue, which needs no print service, so this test is
    // never skipped.
    printTo(QString());
    const QString pdf = directory.file(QStringLiteral("chart.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    expectChartTexts(pdf, ThreePersons);
    const QImage page = render(pdf);
    ASSERT_FALSE(page.isNull());
    // The page must come out upright, higher than it is wide.
    EXPECT_GT(page.height(), page.width());
    EXPECT_GT(darkGreenPixels(page), 0) << "the emotional curve in colour";
}

TEST_F(ChartPrintTest, PrintServiceQueuesPrintTheChartInColourAndInBlackAndWhite) {
    if (QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty())
        GTEST_SKIP() << "no print service client (lpstat); run scripts/start-cups.sh";
    // A stopped scheduler is reported as "is not running", which does not contain the text looked
    // for.
    if (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")})
             .contains(QStringLiteral("is running")))
        GTEST_SKIP() << "no print service running; scripts/start-cups.sh starts one";
    const QString queues = run(QStringLiteral("lpstat"), {QStringLiteral("-p")});
    if (!queues.contains(QStringLiteral("CyclarinPDF")) ||
        !queues.contains(QStringLiteral("CyclarinGray")))
        GTEST_SKIP() << "no CyclarinPDF and CyclarinGray queues; scripts/start-cups.sh adds them";

    showPersons(ThreePersons);
    // The flag says whether the queue is expected to print in colour, and decides the pixel check
    // at the end.
    for (const auto& [queue, colour] : {std::pair{QStringLiteral("CyclarinPDF"), true},
                                        std::pair{QStringLiteral("CyclarinGray"), false}}) {
        SCOPED_TRACE(queue.toStdString());
        const QString pdf = queueFile(queue);
        ASSERT_FALSE(pdf.isEmpty()) << "the queue writes no file; scripts/start-cups.sh sets it up";
        // Removes the output of an earlier job, so that a file found later comes from this one.
        QFile::remove(pdf);
        printTo(queue);
        // The print service has written and closed the file once the job is
        // done; a file that merely stops growing may still be empty.
        for (int waited = 0; waited < 60000 && !jobsOf(queue).isEmpty(); waited += 200)
            QThread::msleep(200);
        // The loop ends both when the queue is empty and when 60 seconds of waiting are used up,
        // so the queue is asked once more.
        ASSERT_TRUE(jobsOf(queue).isEmpty())
            << "the job on " << queue.toStdString() << " never ended";
        ASSERT_TRUE(QFile::exists(pdf)) << "no PDF from " << queue.toStdString();
        expectChartTexts(pdf, ThreePersons);
        const QImage page = render(pdf);
        ASSERT_FALSE(page.isNull());
        // One green pixel is enough for the colour queue, whereas the other queue must not show a
        // single one.
        if (colour)
            EXPECT_GT(darkGreenPixels(page), 0) << "colour printer: curves in colour";
        else
            EXPECT_EQ(darkGreenPixels(page), 0) << "black-and-white printer: line types";
        QFile::remove(pdf);
    }
}

} // namespace
