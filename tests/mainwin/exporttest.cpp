// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindowfixture.h"
#include "platform/dialog/messagebox.h"
#include "platform/dialog/savefiledialog.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <sys/stat.h>

namespace {

// Ctrl+E: a save dialog in the current language, then the chart as shown.
class ExportFromTheWindow : public MainWindowFixture {
protected:
    void TearDown() override {
        SaveFileDialog::setAnswerer(nullptr);
        MessageBox::setResponder(nullptr);
        MainWindowFixture::TearDown();
    }

    // Answers the dialog with the path and filter and keeps what it asked.
    void answer(const QString& path, int filter) {
        SaveFileDialog::setAnswerer([this, path, filter](const SaveFileDialog::Request& request) {
            asked.push_back(request);
            return SaveFileDialog::Answer{path, filter};
        });
        MessageBox::setResponder([this](const MessageBoxRequest& request) {
            messages.push_back(request);
            return MBID_OK;
        });
    }

    MainWindow& openWithPersons() {
        storePersons(3);
        MainWindow& main = open();
        main.chart()->resize(500, 300);
        return main;
    }

    std::vector<SaveFileDialog::Request> asked;
    std::vector<MessageBoxRequest> messages;
};

TEST_F(ExportFromTheWindow, PngIsTheChartAsShown) {
    MainWindow& main = openWithPersons();
    answer(directory.file(QStringLiteral("chart.PNG")), 2); // the name's extension wins
    command(CMD_EXPORT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Export chart"));
    EXPECT_EQ(asked[0].filters, QStringList({QStringLiteral("PNG image (*.png)"),
                                             QStringLiteral("SVG drawing (*.svg)"),
                                             QStringLiteral("PDF document (*.pdf)")}));
    const QImage image(directory.file(QStringLiteral("chart.PNG")));
    ASSERT_EQ(image.size(), QSize(500, 300));
    EXPECT_TRUE(image.convertToFormat(QImage::Format_RGB32) ==
                main.chart()->grab().toImage().convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(messages.empty());
    // The dialog offers the last file again, without its extension, with its type.
    command(CMD_EXPORT);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].suggestedPath, directory.file(QStringLiteral("chart")));
    EXPECT_EQ(asked[1].filter, 0);
}

TEST_F(ExportFromTheWindow, NameWithoutExtensionTakesTheChosenType) {
    openWithPersons();
    for (const auto& [filter, file] : {std::pair{1, "a.svg"}, std::pair{2, "b.pdf"}}) {
        answer(directory.file(QString::fromLatin1(file).left(1)), filter);
        command(CMD_EXPORT);
        EXPECT_GT(QFileInfo(directory.file(QLatin1String(file))).size(), 0) << file;
    }
    EXPECT_EQ(asked.back().suggestedPath, directory.file(QStringLiteral("a")));
    EXPECT_EQ(asked.back().filter, 1);
    EXPECT_TRUE(directory.read(QStringLiteral("a.svg")).contains("<svg"));
    EXPECT_TRUE(directory.read(QStringLiteral("b.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ExportFromTheWindow, CancelWritesNothingAndAFailureIsReported) {
    openWithPersons();
    answer(QString(), 0);
    command(CMD_EXPORT);
    EXPECT_TRUE(messages.empty());

    answer(QStringLiteral("/nonexistent/chart.png"), 0);
    command(CMD_EXPORT);
    ASSERT_EQ(messages.size(), 1u);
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
        ASSERT_EQ(::lstat(QFile::encodeName(directory.file(name)).constData(), &before), 0);
        messages.clear();
        answer(directory.file(name), 0);
        command(CMD_EXPORT);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].text, QLatin1String(name) +
                                        " is a folder or a special file, not an ordinary file, "
                                        "and is left as it is. Choose another name for the chart.");
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(directory.file(name)).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
    }
}

TEST_F(ExportFromTheWindow, DialogSpeaksTheCurrentLanguage) {
    TestState::loadModules(qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/'));
    TestState::chooseActiveModule(1);
    openWithPersons();
    answer(QString(), 0);
    command(CMD_EXPORT);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].title, QStringLiteral("Diagramm exportieren"));
    EXPECT_EQ(asked[0].filters.value(2), QStringLiteral("PDF-Dokument (*.pdf)"));

    ASSERT_TRUE(QDir().mkdir(directory.file("Ordner.pdf")));
    answer(directory.file("Ordner.pdf"), 0);
    command(CMD_EXPORT);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.startsWith("Ordner.pdf ist ein Ordner oder eine Spezialdatei"))
        << messages[0].text.toStdString();
}

} // namespace
