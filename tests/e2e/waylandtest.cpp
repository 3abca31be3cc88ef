// SPDX-License-Identifier: GPL-3.0-or-later
// The program under a headless Wayland compositor (weston), where the
// compositor places every window and never tells a program where.

#include "platform/files/profilestore.h"
#include "platform/window/windowposition.h"
#include "programrun.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Starts weston without a screen, runs the program on it once and compares the profile before and
// after. SetUp() brings up the compositor or skips the test, the test writes a profile,
// runAndClose() takes the program from start to exit, and the profile is then opened again. The
// profile has to be closed before the program starts and read only after it has ended, because the
// file is the only channel between the two.
const QString Cyclarin = QStringLiteral("Cyclarin");
// Names the socket for both sides: weston creates it in the runtime directory, and the program
// finds it through WAYLAND_DISPLAY.
const QString Socket = QStringLiteral("cyclarin-test-wayland");

// Fields other than these four keep the defaults of WindowPosition.
WindowPosition place(int x, int y, int cx, int cy) {
    WindowPosition p;
    p.x = x;
    p.y = y;
    p.cx = cx;
    p.cy = cy;
    return p;
}

class WaylandTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
        if (weston.isEmpty())
            GTEST_SKIP() << "weston is not installed";
        // Without this plugin Qt could not load the wayland platform that runAndClose() demands,
        // so its absence skips the test instead of failing it.
        const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                               QStringLiteral("/platforms/libqwayland-generic.so");
        if (!QFileInfo::exists(plugin))
            GTEST_SKIP() << "Qt's Wayland platform (qt6-wayland) is not installed";

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), run_.runtime.path());
        // Takes the desktop's own displays out of weston's environment, so that it has no link to
        // the session the tests run in.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        compositor_.setProcessEnvironment(env);
        // Merged so that the skip message below also shows what weston wrote to standard error.
        compositor_.setProcessChannelMode(QProcess::MergedChannels);
        compositor_.start(weston,
                          {QStringLiteral("--backend=headless-backend.so"),
                           QStringLiteral("--socket=") + Socket, QStringLiteral("--width=1280"),
                           QStringLiteral("--height=1024"), QStringLiteral("--idle-time=0")});
        const QString socket = QDir(run_.runtime.path()).filePath(Socket);
        // The socket file is the sign that weston accepts clients; it is awaited for up to ten
        // seconds in steps of 100 ms.
        for (int waited = 0; waited < 10000 && !QFileInfo::exists(socket); waited += 100)
            QThread::msleep(100);
        if (!QFileInfo::exists(socket))
            GTEST_SKIP() << "weston could not start: " << compositor_.readAll().toStdString();
    }

    // Also runs when SetUp() has skipped, so either process may never have been started.
    void TearDown() override { stopProcesses({&program_, &compositor_}); }

    // Runs the program on the compositor until it is up, then closes it the
    // way the session does at logout.
    void runAndClose() {
        QProcessEnvironment env = run_.environment();
        // With the platform fixed and DISPLAY removed, the program cannot fall back to an X
        // server, where it could learn its windows' places and the test would prove nothing.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
        env.insert(QStringLiteral("WAYLAND_DISPLAY"), Socket);
        env.remove(QStringLiteral("DISPLAY"));
        program_.setProcessEnvironment(env);
        program_.setProgram(run_.executable());
        program_.start();
        ASSERT_TRUE(program_.waitForStarted(10000));
        ASSERT_TRUE(run_.waitUntilRunning()) << program_.readAllStandardError().toStdString();
        // Long enough for every window to be mapped and configured.
        QThread::msleep(1500);
        // Catches a program that ended during the wait, before the signal goes to its process id.
        ASSERT_EQ(program_.state(), QProcess::Running)
            << program_.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(program_.processId()), SIGTERM);
        ASSERT_TRUE(program_.waitForFinished(20000));
        EXPECT_EQ(program_.exitCode(), 0) << program_.readAllStandardError().toStdString();
    }

    // Declared first and so destroyed last: its directories outlive both processes that use them.
    ProgramRun run_;
    QProcess compositor_;
    QProcess program_;
};

// A window the profile placed keeps that place; one it did not gets none
// written, since the compositor never said where it put it.
TEST_F(WaylandTest, ClosingWritesNoPositionTheCompositorNeverGave) {
    {
        ProfileStore store;
        store.open(run_.directory.file(QStringLiteral("CYC.INI")));
        store.writeBlock(Cyclarin, QStringLiteral("MainPos"), place(100, 200, 700, 500).toRecord());
        // Only the main window and the first interpretation window get a place. The legend and the
        // second interpretation window are made visible below without one, which sets up the two
        // outcomes compared at the end.
        store.writeBlock(Cyclarin, QStringLiteral("InterpretationPos1"),
                         place(300, 120, 320, 360).toRecord());
        store.writeNumber(Cyclarin, QStringLiteral("LegendVisible"), 1);
        store.writeNumber(Cyclarin, QStringLiteral("InterpretationVisible1"), 1);
        store.writeNumber(Cyclarin, QStringLiteral("InterpretationVisible2"), 1);
        store.writeText(Cyclarin, QStringLiteral("Name1"), QStringLiteral("Anna"));
        store.writeNumber(Cyclarin, QStringLiteral("LDay1"), 5);
        store.writeNumber(Cyclarin, QStringLiteral("LMonth1"), 5);
        store.writeNumber(Cyclarin, QStringLiteral("LYear1"), 1970);
        store.close();
    }
    runAndClose();

    ProfileStore store;
    ASSERT_TRUE(store.open(run_.directory.file(QStringLiteral("CYC.INI"))));
    // The program ran its close: the windows' visibility is written.
    EXPECT_EQ(store.readNumber(Cyclarin, QStringLiteral("LegendVisible"), -1), 1);
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(store.readNumber(Cyclarin, QStringLiteral("InterpretationVisible2"), -1), 1);

    // An empty result is the right one here: a block under either key would hold a place that
    // nobody chose.
    for (const char* key : {"LegendPos", "InterpretationPos2"})
        EXPECT_FALSE(
            store.readBlock(Cyclarin, QString::fromLatin1(key), WindowPosition::RecordSize))
            << key << " was invented";
    struct Kept {
        const char* key;
        int x;
        int y;
    };
    // The place must come back exactly, for instance 100, 200 for the main window. The size need
    // only be positive, as a Wayland compositor may ask a window to take another one.
    for (const Kept& kept : {Kept{"MainPos", 100, 200}, Kept{"InterpretationPos1", 300, 120}}) {
        SCOPED_TRACE(kept.key);
        const auto block =
            store.readBlock(Cyclarin, QString::fromLatin1(kept.key), WindowPosition::RecordSize);
        // The block must exist and then decode as a record; both are asserted because the lines
        // after them dereference the results.
        ASSERT_TRUE(block);
        const auto p = WindowPosition::fromRecord(*block);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->x, kept.x);
        EXPECT_EQ(p->y, kept.y);
        EXPECT_GT(p->cx, 0);
        EXPECT_GT(p->cy, 0);
    }
}

} // namespace
