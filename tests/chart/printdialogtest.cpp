// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/printdialog.h"

#include "chart/chartprintjob.h"
#include "core/commands.h"
#include "platform/draw/presentationspace.h"
#include "teststate.h"
#include "testsupport.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Drives the printer dialog by its own widgets: it is opened without waiting, so the test goes on
// to select rows and click buttons, then looks at the ending id, the chosen queue and the recorded
// settings calls. The settings window and the file chooser are replaced by hooks before the dialog
// is created. The last test lets a whole print job create the dialog instead, and stores it in the
// same members so that the helpers work on it.
class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        TestState::openProfile(directory.file(QStringLiteral("CYC.INI")));
        // Runs in the middle of a Settings click, so the check sees the dialog's state at that
        // moment. It goes through the dialog member and so follows whichever dialog was stored
        // last.
        PrintingLibrary::setSettingsPresenter(
            [this](QWidget*, const PrintQueue& queue, PrintJobSettings&) {
                settingsShownFor.append(queue.label);
                EXPECT_TRUE(dialog && dialog->isRunning()) << "the printer dialog stays open";
                return true;
            });
        PrintingLibrary::setPdfFileChooser(
            [this](QWidget*, const QString&) { return directory.file(QStringLiteral("out.pdf")); });
        printing.spoolInitialize();
        dialog = ChartPrintJob::createPrintDialog(printing, nullptr);
        ASSERT_NE(dialog, nullptr);
        dialog->openWithoutWaiting();
        list = dynamic_cast<QListWidget*>(dialog->controlWidget(PrintDialog::QueueList));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        // The dialog was created on printing, so it goes before the spooler is ended.
        dialog.reset();
        printing.spoolTerminate();
        ChartPrintJob::setDialogRunner(nullptr);
        // The hooks are static and hold this fixture's pointer, so they must not outlive it.
        PrintingLibrary::setSettingsPresenter(nullptr);
        PrintingLibrary::setPdfFileChooser(nullptr);
    }

    void press(int id) {
        auto* button = dynamic_cast<QPushButton*>(dialog->controlWidget(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }

    // The PDF file queue is the last one, and the rows follow the order of queues().
    int pdfRow() const { return list->count() - 1; }

    TestDirectory directory;
    PrintingLibrary printing;
    std::unique_ptr<PrintDialog> dialog;
    // Points into the current dialog, so it must be fetched again whenever dialog is replaced.
    QListWidget* list = nullptr;
    QStringList settingsShownFor;
};

TEST_F(PrintDialogTest, OpensWithTheQueuesAndTheDefaultMarked) {
    ASSERT_EQ(list->count(), static_cast<int>(printing.queues().size()));
    EXPECT_EQ(list->currentRow(), printing.chosenQueue());
    EXPECT_EQ(list->item(pdfRow())->text(), printing.queues().back().label);
}

TEST_F(PrintDialogTest, SettingsAndEnterShowTheSelectedQueuesJobSettings) {
    list->setCurrentRow(pdfRow());
    press(PrintDialog::SettingsButton);
    press(PrintDialog::SettingsButton);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(settingsShownFor, QStringList(3, printing.queues().back().label));
    EXPECT_TRUE(dialog->isRunning());
}

TEST_F(PrintDialogTest, OkTakesTheSelectedQueue) {
    list->setCurrentRow(pdfRow());
    press(DID_OK);
    EXPECT_FALSE(dialog->isRunning());
    EXPECT_EQ(dialog->endId(), DID_OK);
    EXPECT_EQ(printing.chosenQueue(), pdfRow());
}

TEST_F(PrintDialogTest, CancelKeepsTheQueueThatWasChosen) {
    const int chosen = printing.chosenQueue();
    // Selects a row other than the chosen one, so that Cancel has a change to discard.
    list->setCurrentRow(chosen == pdfRow() ? 0 : pdfRow());
    press(DID_CANCEL);
    EXPECT_EQ(dialog->endId(), DID_CANCEL);
    EXPECT_EQ(printing.chosenQueue(), chosen);
}

// The whole print command with the real dialog, answered by its buttons.
TEST_F(PrintDialogTest, PrintCommandPrintsAfterOkAndNothingAfterSettingsThenCancel) {
    // Cancel comes first because OK leaves out.pdf behind, and the check for a missing file would
    // then fail.
    for (const int ending : {DID_CANCEL, DID_OK}) {
        SCOPED_TRACE(ending);
        int pagesDrawn = 0;
        ChartPrintJob::setDialogRunner([&](PrintingLibrary& jobPrinting, QWidget* owner) {
            dialog = ChartPrintJob::createPrintDialog(jobPrinting, owner);
            dialog->openWithoutWaiting();
            list = dynamic_cast<QListWidget*>(dialog->controlWidget(PrintDialog::QueueList));
            list->setCurrentRow(pdfRow());
            press(PrintDialog::SettingsButton);
            press(ending);
            // Read before the reset, which destroys the dialog that holds it.
            const int endId = dialog->endId();
            dialog.reset();
            return endId;
        });
        ChartPrintJob job([&](PresentationSpace& space, const CycleLook&) {
            ++pagesDrawn;
            space.charStringAt(Point{10, 10}, QStringLiteral("page"));
        });
        job.run(nullptr);
        EXPECT_EQ(pagesDrawn, ending == DID_OK ? 1 : 0);
        EXPECT_EQ(QFile::exists(directory.file(QStringLiteral("out.pdf"))), ending == DID_OK);
    }
    // One Settings press in each of the two rounds, counted even for the round that was cancelled.
    EXPECT_EQ(settingsShownFor.size(), 2);
}

} // namespace
