// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/exportdialog.h"
#include "mainwindowfixture.h"
#include "platform/dialog/messagebox.h"
#include "platform/dialog/savefiledialog.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTest>
#include <functional>
#include <sys/stat.h>

namespace {

// Ctrl+E: a save dialog in the current language, the layout and size, then the chart.
class ExportFromTheWindow : public MainWindowFixture {
protected:
    // The runner installed here stands in for a user at the layout and size dialog. Each test
    // steers it through choose and reads the outcome from optionDialogs, messages and the files
    // written.
    void SetUp() override {
        MainWindowFixture::SetUp();
        // The layout and size dialog is confirmed as it opens, unless a test sets choices.
        TemplateDialog::setModalRunner([this](TemplateDialog& dialog) {
            // A test's choices come first. They may end the dialog themselves, for example with
            // Cancel, so OK is clicked below only while it is still running.
            if (choose)
                choose(dialog);
            if (dialog.isRunning())
                QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(DID_OK)),
                                  Qt::LeftButton);
            ++optionDialogs;
            // Exports go through although this returns DID_CANCEL, so the click on the dialog's
            // own button decides the outcome, not this value.
            return DID_CANCEL;
        });
    }
    // The hooks are static and their lambdas hold this fixture's address, so they are taken out
    // before the fixture goes. Left in place, a later test would call into a dead object.
    void TearDown() override {
        TemplateDialog::setModalRunner(nullptr);
        SaveFileDialog::setAnswerer(nullptr);
        MessageBox::setResponder(nullptr);
        MainWindowFixture::TearDown();
    }

    // Answers the dialog with the path and filter and keeps what it asked.
    void answer(const QString& path, int filter) {
        // Path and filter are captured by copy because the request arrives only when a command
        // runs. A new call replaces the path and filter, but asked and messages keep growing over
        // the whole test.
        SaveFileDialog::setAnswerer([this, path, filter](const SaveFileDialog::Request& request) {
            asked.push_back(request);
            return SaveFileDialog::Answer{path, filter};
        });
        // Boxes are recorded and answered with OK at once, so a test can count them afterwards and
        // no box waits for a user.
        MessageBox::setResponder([this](const MessageBoxRequest& request) {
            messages.push_back(request);
            return MBID_OK;
        });
    }

    MainWindow& openWithPersons() {
        storePersons(3);
        MainWindow& main = open();
        // A fixed chart size gives the tests known numbers: a picture of the chart as shown is 500
        // by 300, and the size box offers "500 × 300 (window)".
        main.chart()->resize(500, 300);
        return main;
    }

    std::vector<SaveFileDialog::Request> asked;
    std::vector<MessageBoxRequest> messages;
    // Stays set until it is replaced, so one lambda can serve several exports. While it is empty,
    // the dialog is confirmed with its defaults.
    std::function<void(TemplateDialog&)> choose;
    // Goes up once for each dialog run, confirmed or cancelled. The tests compare it with the
    // number of commands, since the checks inside choose would pass unnoticed if no dialog opened.
    int optionDialogs = 0;
};

TEST_F(ExportFromTheWindow, PngIsTheChartAsShown) {
    MainWindow& main = openWithPersons();
    // Filter 2 is the PDF entry of the list checked below, yet a PNG must come out, and the upper
    // case of the extension must not matter.
    answer(directory.file(QStringLiteral("chart.PNG")), 2); // the name's extension wins
    command(CMD_EXPORT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Export chart"));
    EXPECT_EQ(asked[0].filters, QStringList({QStringLiteral("PNG image (*.png)"),
                                             QStringLiteral("SVG drawing (*.svg)"),
                                             QStringLiteral("PDF document (*.pdf)")}));
    const QImage image(directory.file(QStringLiteral("chart.PNG")));
    ASSERT_EQ(image.size(), QSize(500, 300));
    // Both pictures are brought to one format first, because QImage also compares formats and a
    // loaded file need not have that of a grabbed widget.
    EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) ==
                main.chart()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(messages.empty());
    // The dialog offers the last file again, without its extension, with its type.
    command(CMD_EXPORT);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].suggestedPath, directory.file(QStringLiteral("chart")));
    // The type offered is that of the file written, PNG at index 0, not the filter 2 that was
    // answered.
    EXPECT_EQ(asked[1].filter, 0);
}

TEST_F(ExportFromTheWindow, PageAsAPictureAtAChosenSizeAndTheChoicesAreKept) {
    MainWindow& main = openWithPersons();
    answer(directory.file(QStringLiteral("page.png")), 0);
    choose = [](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::ScreenButton));
        EXPECT_EQ(dialog.itemText(ExportDialog::SizeBox, 32), "500 × 300 (window)");
        EXPECT_EQ(dialog.itemCount(ExportDialog::SizeBox), 4);
        EXPECT_EQ(dialog.itemAt(ExportDialog::SizeBox, 2), "1920 × 1080");
        QTest::mouseClick(
            static_cast<QAbstractButton*>(dialog.controlWidget(ExportDialog::PageButton)),
            Qt::LeftButton);
        // The lambda leaves the dialog running, so the runner confirms these choices with OK.
        dialog.setItemText(ExportDialog::SizeBox, QStringLiteral("1280 × 720"));
    };
    command(CMD_EXPORT);
    const QImage page(directory.file(QStringLiteral("page.png")));
    ASSERT_EQ(page.size(), QSize(1280, 720));
    // The A4 page stands in the middle: white at both sides, its frame and title inside.
    const auto darkIn = [&page](int left, int right) {
        // Counts the pixels darker than middle grey in the columns from left up to, but not
        // including, right, over the full height of the page.
        int dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = left; x < right; ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        return dark;
    };
    // At a height of 720 an upright A4 page is about 720 × 210 / 297 = 509 wide. Centred in 1280
    // it covers columns 385 to 895, so 0 to 350 and 930 to 1280 lie outside it and 400 to 880
    // inside.
    EXPECT_EQ(darkIn(0, 350), 0);
    EXPECT_EQ(darkIn(930, 1280), 0);
    EXPECT_GT(darkIn(400, 880), 1000);
    EXPECT_FALSE(page.convertToFormat(QImage::Format_RGB32) ==
                 main.chart()->grab().toImage().convertToFormat(QImage::Format_RGB32));

    // Next time the dialog offers the same; a PDF has its own layout, the page on its paper.
    choose = [](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::PageButton));
        EXPECT_EQ(dialog.itemText(ExportDialog::SizeBox, 32), "1280 × 720");
    };
    command(CMD_EXPORT);
    // The filter still says PNG; the extension .pdf makes it a PDF.
    answer(directory.file(QStringLiteral("page.pdf")), 0);
    choose = [](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::PageButton));
        EXPECT_FALSE(dialog.isControlEnabled(ExportDialog::SizeBox));
    };
    command(CMD_EXPORT);
    EXPECT_TRUE(directory.read(QStringLiteral("page.pdf")).startsWith("%PDF"));
    // One dialog for each of the three commands: the PDF asks for its layout too, although its
    // size box is disabled.
    EXPECT_EQ(optionDialogs, 3);
    EXPECT_TRUE(messages.empty());
}

// The window closes and the program starts again on the profile it left.
TEST_F(ExportFromTheWindow, TheLastChoicesComeBackAfterARestart) {
    const auto restart = [this](QSize chartSize) {
        // The order matters: closing lets the window store its choices, then it is destroyed and
        // pending events run, and only then is the profile read and handed to the next window.
        window->send(WM_CLOSE);
        window.reset();
        drain();
        const QByteArray saved = savedProfile();
        replaceProfile(saved);
        // The new chart gets its size after opening, so a caller can tell a size that follows the
        // window from a stored number.
        open().chart()->resize(chartSize);
        return saved;
    };
    const auto click = [](TemplateDialog& dialog, int id) {
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(id)), Qt::LeftButton);
    };
    openWithPersons();
    answer(directory.file(QStringLiteral("kept.svg")), 1);
    choose = [&](TemplateDialog& dialog) {
        click(dialog, ExportDialog::PageButton);
        dialog.setItemText(ExportDialog::SizeBox, QStringLiteral("1920 × 1080"));
    };
    command(CMD_EXPORT);
    const QByteArray saved = restart(QSize(500, 300));
    // Only an SVG was exported, so only its layout was chosen; PNG and PDF are written with their
    // defaults. The single size is shared by the types and stored with a plain x instead of the ×
    // sign.
    EXPECT_TRUE(saved.contains("ExportLayoutPNG=screen\nExportLayoutSVG=page\n"
                               "ExportLayoutPDF=page\nExportSize=1920x1080\n"))
        << saved.toStdString();

    // The SVG's layout and the size; the PNG, never exported, in its own layout at that size.
    choose = [&](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::PageButton));
        EXPECT_EQ(dialog.itemText(ExportDialog::SizeBox, 32), "1920 × 1080");
        // Entry 0 is the window's own size. Confirming it replaces 1920 × 1080 as the kept size,
        // which the PNG dialog below then shows.
        dialog.setItemText(ExportDialog::SizeBox, dialog.itemAt(ExportDialog::SizeBox, 0));
    };
    command(CMD_EXPORT);
    answer(directory.file(QStringLiteral("kept.png")), 0);
    choose = [&](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::ScreenButton));
        EXPECT_EQ(dialog.itemText(ExportDialog::SizeBox, 32), "500 × 300 (window)");
        click(dialog, ExportDialog::PageButton);
        // Cancel comes after the layout was switched to the page, so the next start can show that
        // the switch was dropped.
        click(dialog, DID_CANCEL);
    };
    command(CMD_EXPORT);
    // The window's size follows the window; what was cancelled is not kept.
    restart(QSize(420, 260));
    choose = [&](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::ScreenButton));
        EXPECT_EQ(dialog.itemText(ExportDialog::SizeBox, 32), "420 × 260 (window)");
        click(dialog, DID_CANCEL);
    };
    command(CMD_EXPORT);
    // Two SVG exports and two cancelled PNG dialogs so far.
    EXPECT_EQ(optionDialogs, 4);

    // A profile written by hand is read as well, and what cannot be used is left aside.
    window.reset();
    drain();
    // "poster" is no known layout, so the SVG dialog below falls back to the screen, while the
    // valid PNG layout and size of the same profile are still used.
    storePersons(3, "LegendVisible=0\nExportLayoutPNG=page\nExportLayoutSVG=poster\n"
                    "ExportSize=800x600\n");
    open();
    answer(directory.file(QStringLiteral("again.png")), 0);
    choose = [&](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::PageButton));
        EXPECT_EQ(dialog.itemText(ExportDialog::SizeBox, 32), "800 × 600");
        click(dialog, DID_CANCEL);
    };
    command(CMD_EXPORT);
    answer(directory.file(QStringLiteral("again.svg")), 1);
    choose = [&](TemplateDialog& dialog) {
        EXPECT_TRUE(dialog.isChecked(ExportDialog::ScreenButton));
        click(dialog, DID_CANCEL);
    };
    command(CMD_EXPORT);
    EXPECT_EQ(optionDialogs, 6);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportFromTheWindow, ASizeThatCannotBeUsedKeepsTheDialogOpenAndCancelWritesNothing) {
    openWithPersons();
    answer(directory.file(QStringLiteral("bad.png")), 0);
    std::vector<QString> refused;
    choose = [&](TemplateDialog& dialog) {
        // In turn: nothing, a single number, a width of zero, a width that is too large, and
        // numbers with units.
        for (const char* typed : {"", "640", "0 × 480", "10001 × 10", "20cm × 10cm"}) {
            dialog.setItemText(ExportDialog::SizeBox, QString::fromUtf8(typed));
            QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(DID_OK)),
                              Qt::LeftButton);
            // The message box has already been answered when the click returns, so the dialog must
            // still be open for the next text.
            EXPECT_TRUE(dialog.isRunning()) << typed;
        }
        // Without this the runner would click OK once more on the last bad text and add a sixth
        // message.
        QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(DID_CANCEL)),
                          Qt::LeftButton);
    };
    command(CMD_EXPORT);
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_TRUE(messages[0].text.startsWith("Please enter the size as width × height in pixels"))
        << messages[0].text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(directory.file(QStringLiteral("bad.png"))));
    // Typed sizes may use a plain x without spaces, and the box's own entry, with blanks in front
    // and "(window)" behind, is understood as well.
    EXPECT_EQ(ExportDialog::parseSize(QStringLiteral("1280x720")), QSize(1280, 720));
    EXPECT_EQ(ExportDialog::parseSize(QStringLiteral(" 800 × 600 (window)")), QSize(800, 600));
}

TEST_F(ExportFromTheWindow, NameWithoutExtensionTakesTheChosenType) {
    openWithPersons();
    for (const auto& [filter, file] : {std::pair{1, "a.svg"}, std::pair{2, "b.pdf"}}) {
        // Only the first letter is given as the name, so "a" with filter 1 must become a.svg and
        // "b" with filter 2 must become b.pdf.
        answer(directory.file(QString::fromLatin1(file).left(1)), filter);
        command(CMD_EXPORT);
        EXPECT_GT(QFileInfo(directory.file(QLatin1String(file))).size(), 0) << file;
    }
    // The last request was made before b was answered, so it still offers a and the SVG type.
    EXPECT_EQ(asked.back().suggestedPath, directory.file(QStringLiteral("a")));
    EXPECT_EQ(asked.back().filter, 1);
    EXPECT_TRUE(directory.read(QStringLiteral("a.svg")).contains("<svg"));
    EXPECT_TRUE(directory.read(QStringLiteral("b.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportFromTheWindow, CancelWritesNothingAndAFailureIsReported) {
    openWithPersons();
    // An empty path is how the answerer says that the save dialog was cancelled.
    answer(QString(), 0);
    command(CMD_EXPORT);
    EXPECT_TRUE(messages.empty());

    answer(QStringLiteral("/nonexistent/chart.png"), 0);
    command(CMD_EXPORT);
    ASSERT_EQ(messages.size(), 1u);
    // The message names the file alone, without its folder.
    EXPECT_EQ(messages[0].text, QStringLiteral("The chart could not be written to chart.png."));
    EXPECT_EQ(messages[0].title, QStringLiteral("Export chart"));
}

// A FIFO once held the PDF export in open() for ever; PNG and SVG replaced the node.
TEST_F(ExportFromTheWindow, WhatIsNoRegularFileIsRefusedInAMessageBoxAndLeftAsItIs) {
    openWithPersons();
    ASSERT_EQ(::mkfifo(QFile::encodeName(directory.file("fifo.pdf")).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(directory.file("folder.svg")));
    ASSERT_TRUE(QFile::link("/dev/null", directory.file("null.png")));
    for (const char* name : {"fifo.pdf", "folder.svg", "null.png"}) {
        SCOPED_TRACE(name);
        struct stat before {};
        // lstat looks at the link null.png itself rather than at the device it points to, so a
        // link replaced by a file would be noticed.
        ASSERT_EQ(::lstat(QFile::encodeName(directory.file(name)).constData(), &before), 0);
        // Cleared in each round, so that the count of one below belongs to this name alone.
        messages.clear();
        answer(directory.file(name), 0);
        command(CMD_EXPORT);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QLatin1String(name) +
                                        " is a folder or a special file, not an ordinary file, "
                                        "and is left as it is. Choose another name for the chart.");
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(directory.file(name)).constData(), &after), 0);
        // The same inode and mode mean that the node was neither replaced nor turned into another
        // kind of file.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

TEST_F(ExportFromTheWindow, DialogSpeaksTheCurrentLanguage) {
    TestState::loadModules(qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/'));
    // The language is chosen before the window opens and the dialog is asked for.
    TestState::chooseActiveModule(1);
    openWithPersons();
    answer(QString(), 0);
    command(CMD_EXPORT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Diagramm exportieren"));
    EXPECT_EQ(asked[0].filters.value(2), QStringLiteral("PDF-Dokument (*.pdf)"));

    // A folder in the way brings up the refusal, which shows that the message is translated too
    // and still carries the file's name.
    ASSERT_TRUE(QDir().mkdir(directory.file("Ordner.pdf")));
    answer(directory.file("Ordner.pdf"), 0);
    command(CMD_EXPORT);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Ordner.pdf ist ein Ordner oder eine Spezialdatei"))
        << messages[0].text.toStdString();
}

} // namespace
