// SPDX-License-Identifier: GPL-3.0-or-later
// --export onto hostile targets: what is no regular file, a link, a full disk, and a kill at
// any moment. Whatever happens, the name holds the old chart or the new one, never a part.
#include "programrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs the program as a child process with --export and judges it by its exit status, its error
// output and what lies on the disk afterwards. The fixture's ProgramRun supplies the executable,
// the environment and a directory that serves both as the child's working directory and as the
// place for targets. The tests share one pattern: prepare a target, list the directory, export,
// then compare the listing and the contents with those from before. Listings must therefore be
// taken after the last preparation and before the export starts.
const QString Anna = QStringLiteral("--person=Anna;5;1;1996");
// The export is told the format by nothing but the ending of the target's name, so these strings
// double as file extensions and as the format argument of isWholeChart().
const char* const Formats[] = {"png", "svg", "pdf"};

// The status stays -1 for a run that hung or crashed, a value that matches neither 0 nor 2, so the
// tests' comparisons fail for such a run.
struct Result {
    int status = -1;
    QString err;
};

class ExportTarget : public ::testing::Test {
protected:
    // Relative names in the arguments resolve against run.directory, which the kill test relies on
    // when it passes a bare file name.
    Result cyclarin(const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(run.environment());
        process.setWorkingDirectory(run.directory.path());
        process.start(run.executable(), arguments);
        // The second wait collects the killed child before the QProcess goes out of scope. The
        // empty Result then carries status -1.
        if (!process.waitForFinished(15000)) { // hanging, as in a FIFO's open()
            process.kill();
            process.waitForFinished();
            return {};
        }
        // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned
        // into -1 here.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Further options go after the person, as the size and paper do in the kill test.
    Result exportTo(const QString& path, QStringList more = {}) {
        return cyclarin(QStringList{QStringLiteral("--export"), path, Anna} + more);
    }

    ProgramRun run;
};

// Every name in a directory, hidden ones too.
QStringList namesIn(const QString& directory) {
    // QDir::System is what brings FIFOs, sockets and links to nothing into the list, and
    // QDir::Hidden brings in temporary files, whose names start with a dot.
    QStringList names = QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// A file that cannot be opened gives the same empty array as an empty file. isWholeChart() turns
// that down for each format.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A whole chart of the format: a PNG that loads, an SVG that ends, a PDF with its end mark.
bool isWholeChart(const QByteArray& bytes, const char* format) {
    if (std::strcmp(format, "png") == 0)
        return !QImage::fromData(bytes, "png").isNull();
    // Looking for the closing tag catches a file cut off partway; trimming first allows a line
    // break after it.
    if (std::strcmp(format, "svg") == 0)
        return bytes.contains("<svg") && bytes.trimmed().endsWith("</svg>");
    return bytes.startsWith("%PDF") && bytes.trimmed().endsWith("%%EOF");
}

// The function creates the object at the path and returns whether that worked. The text goes into
// the trace of a failing check.
struct Node {
    const char* what;
    std::function<bool(const QString& path)> make;
};

// Binding is what creates the socket's name in the file system. The caller owns the descriptor and
// has to close it, and finds out whether the bind worked by looking for the name.
int boundSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure starts zeroed and at most its size less one byte is copied, so the path keeps
    // its terminating zero.
    std::strncpy(address.sun_path, QFile::encodeName(path).constData(),
                 sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

// Six kinds of object in three formats give eighteen exports. Each must end with status 2 and one
// line of error text, with the object still in place.
TEST_F(ExportTarget, WhatIsNoRegularFileIsRefusedAndLeftAsItIs) {
    std::vector<int> sockets;
    const Node nodes[] = {
        {"a FIFO",
         [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; }},
        {"/dev/null", [](const QString& p) { return QFile::link("/dev/null", p); }},
        {"/dev/full", [](const QString& p) { return QFile::link("/dev/full", p); }},
        {"a directory", [](const QString& p) { return QDir().mkdir(p); }},
        {"a socket",
         [&sockets](const QString& p) {
             sockets.push_back(boundSocket(p));
             return QFileInfo::exists(p);
         }},
        {"a link to nothing",
         [](const QString& p) { return QFile::link(p + QStringLiteral(".gone"), p); }},
    };
    // Numbers the targets so that none meets an earlier one, as they stay in the directory: the
    // FIFOs become target1.png, target2.svg and target3.pdf, and the first link to /dev/null
    // target4.png.
    int made = 0;
    for (const Node& node : nodes) {
        for (const char* format : Formats) {
            SCOPED_TRACE(std::string(node.what) + " as ." + format);
            const QString path =
                run.directory.file(QStringLiteral("target%1.%2").arg(++made).arg(format));
            ASSERT_TRUE(node.make(path));
            struct stat before {};
            // lstat() looks at the link itself. stat() would report the device behind a link to
            // /dev/null and would fail for the link to nothing.
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);
            const QStringList namesBefore = namesIn(run.directory.path());

            const Result result = exportTo(path);
            EXPECT_EQ(result.status, 2);
            const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
            // Has to stop the test on failure, since lines[0] is read next.
            ASSERT_EQ(lines.size(), 1) << result.err.toStdString();
            EXPECT_TRUE(
                lines[0].startsWith(QStringLiteral("cyclarin: ") + path + ": not a regular file"))
                << lines[0].toStdString();
            struct stat after {};
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
            // A replacement renamed over the target would show as another inode; the mode holds
            // the file type besides the permissions.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            // Catches a temporary file left behind, and also a file created through the link to
            // nothing, such as target16.png.gone.
            EXPECT_EQ(namesIn(run.directory.path()), namesBefore);
        }
    }
    for (int fd : sockets)
        ::close(fd);
}

TEST_F(ExportTarget, ALinkIsFollowedAndTheFileItNamesReplacedBesideItself) {
    const QString elsewhere = run.directory.file(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    for (const char* format : Formats) {
        SCOPED_TRACE(format);
        // The file lies in another directory than the link, so the two listings can tell on which
        // side something was left.
        const QString real = QStringLiteral("%1/chart.%2").arg(elsewhere, format);
        const QString link = run.directory.file(QStringLiteral("link.") + format);
        QFile old(real);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        // This text is no whole chart in any of the formats, so the later isWholeChart() check
        // shows that the file was really replaced.
        old.write("old chart");
        old.close();
        ASSERT_TRUE(QFile::link(real, link));
        const QStringList namesBefore = namesIn(run.directory.path());

        const Result result = exportTo(link);
        EXPECT_EQ(result.status, 0) << result.err.toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_TRUE(isWholeChart(contentsOf(real), format));
        EXPECT_EQ(namesIn(run.directory.path()), namesBefore);
    }
    // A temporary file left beside the real file would turn up here. The expected names stand in
    // the sorted order that namesIn() returns.
    EXPECT_EQ(namesIn(elsewhere), (QStringList{"chart.pdf", "chart.png", "chart.svg"}));
}

TEST_F(ExportTarget, AFullDiskGivesStatusTwoAndLeavesTheOldChart) {
    SmallDisk disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    for (const char* format : Formats) {
        // The file is closed at the end of each round, so its text reaches the disk before the
        // filler takes the rest.
        QFile old(disk.file(QStringLiteral("chart.") + format));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old chart");
    }
    // What is left of the disk is too small for any chart.
    QFile filler(disk.file(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(1024, 'x');
    // QFile buffers what it is given, so the flush is needed to learn that the disk is full; a
    // short write or a failed flush ends the loop.
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    const QStringList namesBefore = namesIn(disk.path());

    for (const char* format : Formats) {
        // The first name has an old chart to keep. The second does not exist yet and must not
        // appear after the failure, which the listing checks.
        for (const QString& name : {QStringLiteral("chart."), QStringLiteral("new.")}) {
            SCOPED_TRACE(name.toStdString() + format);
            const QString path = disk.file(name + format);
            const Result result = exportTo(path);
            EXPECT_EQ(result.status, 2);
            const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 1) << result.err.toStdString();
            EXPECT_TRUE(lines[0].contains(QStringLiteral("No space left on device")))
                << lines[0].toStdString();
            EXPECT_EQ(namesIn(disk.path()), namesBefore);
        }
        EXPECT_EQ(contentsOf(disk.file(QStringLiteral("chart.") + format)), "old chart");
    }
}

// An export killed at any moment leaves the old chart or the new one under the name. What a
// kill left beside it is ours, and the next export to the same place removes it.
TEST_F(ExportTarget, KilledAtAnyMomentTheNameHoldsTheOldOrTheNewChart) {
    // The fixed seed repeats the same random sequence, though the delays still scale with the
    // duration measured below.
    QRandomGenerator random(20261225);
    for (const char* format : {"pdf", "png"}) {
        SCOPED_TRACE(format);
        const QString name = QStringLiteral("chart.") + format;
        const QString path = run.directory.file(name);
        const QStringList newChart = {QStringLiteral("--export"),
                                      name,
                                      Anna,
                                      QStringLiteral("--size"),
                                      QStringLiteral("900x700"),
                                      QStringLiteral("--paper"),
                                      QStringLiteral("A4")};
        ASSERT_EQ(cyclarin(newChart).status, 0);
        const QByteArray fresh = contentsOf(path);
        QElapsedTimer timer;
        timer.start();
        // Runs second so that the path now holds the old chart, and is timed to give the span over
        // which the kills are spread.
        ASSERT_EQ(exportTo(name, {QStringLiteral("--size"), QStringLiteral("300x200"),
                                  QStringLiteral("--paper"), QStringLiteral("A5")})
                      .status,
                  0);
        const int duration = static_cast<int>(timer.elapsed());
        const QByteArray old = contentsOf(path);
        // isNew accepts a PDF by its size, so charts of equal size could not be told apart.
        ASSERT_NE(old.size(), fresh.size());
        const QStringList namesBefore = namesIn(run.directory.path());

        int replaced = 0;
        for (int i = 0; i < 40; ++i) {
            SCOPED_TRACE("run " + std::to_string(i));
            QProcess program;
            program.setProcessEnvironment(run.environment());
            program.setWorkingDirectory(run.directory.path());
            program.start(run.executable(), newChart);
            ASSERT_TRUE(program.waitForStarted());
            // Every tenth run ends on its own, however busy the machine is.
            if (i % 10 != 9) {
                // The duration is in milliseconds and the sleep in microseconds, so the delay
                // reaches one and a half times the measured run: 200 ms gives 0 to 300000 µs.
                // Kills can thus come before, during and after the writing.
                QThread::usleep(random.bounded(duration * 1500 + 1));
                ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
            }
            ASSERT_TRUE(program.waitForFinished(20000));
            const QByteArray now = contentsOf(path);
            // The PDF carries the time it was made, and so differs by that alone.
            const bool isNew =
                now == fresh || (now.size() == fresh.size() && isWholeChart(now, format));
            ASSERT_TRUE(now == old || isNew) << "size " << now.size();
            replaced += isNew ? 1 : 0;
            // Only a kill between naming the temporary file and the rename leaves it.
            const QStringList names = namesIn(run.directory.path());
            // At most one stray may exist even after many kills, so a run must clear away an
            // earlier leftover before it leaves its own.
            QStringList stray;
            for (const QString& n : names)
                if (!namesBefore.contains(n))
                    stray << n;
            ASSERT_TRUE(stray.isEmpty() ||
                        (stray.size() == 1 && stray[0].startsWith("." + name + ".cyclarin-")))
                << stray.join(' ').toStdString();
            // Without this, the next round would count the chart of this one as its own
            // replacement.
            if (isNew) { // back to the old chart for the next kill
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(old);
            }
        }
        // Runs 9, 19, 29 and 39 are not killed, which makes four replacements certain if the
        // export works.
        EXPECT_GE(replaced, 4);
        // As a kill between naming the temporary file and the rename leaves it.
        QFile leftover(run.directory.file("." + name + ".cyclarin-k1ll3d"));
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        // A cut-off piece of a chart under a name of the temporary pattern; the export that
        // follows must remove it for the listing to match.
        leftover.write(old.left(100));
        leftover.close();
        ASSERT_EQ(cyclarin(newChart).status, 0);
        EXPECT_EQ(namesIn(run.directory.path()), namesBefore);
    }
}

} // namespace
