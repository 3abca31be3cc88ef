// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/logodialog.h"

#include "mainwindowfixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace {

// Hidden boxes are left out, since a dismissed one can remain among the top-level widgets until
// its deletion has run.
std::vector<LogoDialog*> visibleBoxes() {
    std::vector<LogoDialog*> boxes;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<LogoDialog*>(widget); box && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

} // namespace

class LogoDialogTest : public ::testing::Test {
protected:
    // The mutex is shared by the whole process, so its request count has to start afresh for each
    // test.
    void SetUp() override { TestState::reset(); }
    Mutex& logoMutex() { return TestState::logoMutex(); }
};

TEST_F(LogoDialogTest, TemplateAndVersionLine) {
    const DialogTemplate& dialog = LogoDialog::dialogTemplate();
    EXPECT_EQ(dialog.id, 20);
    EXPECT_EQ(dialog.controls.size(), 7u);
    LogoDialog box(1000);
    EXPECT_EQ(box.itemText(LogoDialog::ProductNameId), QStringLiteral("Cyclarin"));
    EXPECT_EQ(box.itemText(LogoDialog::VersionId), QStringLiteral("Version 1.0"));
    for (int id = 101; id <= 105; ++id)
        EXPECT_FALSE(box.itemText(id).isEmpty()) << id;
    // Until start() the box shows the template's version text; starting it puts in the program's
    // own.
    box.start();
    EXPECT_EQ(box.itemText(LogoDialog::VersionId), QStringLiteral("Version 1.2"));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);
    box.reject();
}

TEST_F(LogoDialogTest, TimerDismissesTheBoxAndReleasesTheMutex) {
    LogoDialog box(30);
    // The request is made when the box is constructed, before it is shown, and must be given back
    // when the timer ends it.
    EXPECT_EQ(logoMutex().requestCount(), 1);
    box.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }, 5000));
    EXPECT_EQ(box.result(), LogoDialog::TimerResult);
    EXPECT_EQ(logoMutex().requestCount(), 0);
}

TEST_F(LogoDialogTest, NoBoxForZeroOrLess) {
    LogoDialog::showFor(0);
    LogoDialog::showFor(-5);
    EXPECT_TRUE(visibleBoxes().empty());
    EXPECT_EQ(logoMutex().requestCount(), 0);
}

using ProgramInformationTest = MainWindowFixture;

TEST_F(ProgramInformationTest, SecondClickShowsNoSecondBoxAndEscFreesTheMutex) {
    MainWindow& main = open();
    main.send(WM_COMMAND, CMD_PROGRAM_INFO);
    // Sent while the first box is still open: it must add neither a box nor a second request on
    // the mutex.
    main.send(WM_COMMAND, CMD_PROGRAM_INFO);
    auto boxes = visibleBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    QPointer<LogoDialog> first = boxes.front();
    EXPECT_EQ(TestState::logoMutex().requestCount(), 1);

    QTest::keyClick(first.data(), Qt::Key_Escape);
    // The result is read before drain(), because draining deletes the box and clears the pointer.
    // The mutex must be free even before that.
    EXPECT_EQ(first->result(), DID_CANCEL);
    EXPECT_EQ(TestState::logoMutex().requestCount(), 0);
    drain();
    EXPECT_TRUE(first.isNull());

    main.send(WM_COMMAND, CMD_PROGRAM_INFO);
    boxes = visibleBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // Ends the last box, so that none is left open for the next test.
    boxes.front()->reject();
    drain();
}

TEST_F(ProgramInformationTest, EnterClosesTheBoxToo) {
    MainWindow& main = open();
    // Key_Return is the main key and Key_Enter the one on the keypad; Qt reports them separately,
    // so both are tried.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        main.send(WM_COMMAND, CMD_PROGRAM_INFO);
        auto boxes = visibleBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        QPointer<LogoDialog> box = boxes.front();
        QTest::keyClick(box.data(), key);
        EXPECT_EQ(TestState::logoMutex().requestCount(), 0) << key;
        drain();
        EXPECT_TRUE(box.isNull()) << key;
    }
}
