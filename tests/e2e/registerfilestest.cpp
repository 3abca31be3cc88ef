// SPDX-License-Identifier: GPL-3.0-or-later
#include "programrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Starts the real program through a ProgramRun, stops it with signals and judges it by the files
// it leaves. The first two tests put a register in place before the start; the third starts
// without one, to see where new files go. SIGTERM is sent once the program holds its lock or
// counts as running, since the save at its end is what these tests look at. Files are read after
// the process has finished, so that no check meets a save half done.
const QString DataFile = QStringLiteral("CYC.DAT");

// A full register and the same lines as a save writes them (in reverse).
struct FullRegister {
    QByteArray file;
    QByteArray saved;
};

FullRegister fullRegister() {
    FullRegister full;
    QList<QByteArray> reversed;
    // Days stay within 1 to 28, so every line is a valid date in any month. For i = 30 the line is
    // "Person number 30;3;7;1950;", as 30 % 28 + 1 = 3 and 30 % 12 + 1 = 7.
    for (int i = 0; i < 16384; ++i) {
        const QByteArray line = "Person number " + QByteArray::number(i) + ";" +
                                QByteArray::number(i % 28 + 1) + ";" +
                                QByteArray::number(i % 12 + 1) + ";1950;\r\n";
        full.file += line;
        // A save reverses the order, so a second one gives the first order back: over many runs
        // the register alternates between file and saved.
        reversed.prepend(line);
    }
    full.saved = reversed.join();
    return full;
}

bool isFifo(const QString& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link put in the FIFO's place would not pass; nor
    // does a path that is missing.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// Every file a run may leave in its program directory; anything else is a stray temporary.
std::string strayFiles(const ProgramRun& run) {
    const QStringList known = QDir(qEnvironmentVariable("CYCLARIN_BIN_DIR")).entryList(QDir::Files);
    QStringList stray;
    // Hidden is needed because the temporaries' names begin with a dot, System because Qt lists
    // FIFOs only with it.
    for (const QString& name :
         QDir(run.directory.path()).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!known.contains(name) && name != "CYC.DAT" && name != "CYC.DAT.bak" &&
            name != "CYC.INI" && name != "userprofile.ini")
            stray << name;
    }
    // The names are joined by spaces, which lets a caller tell one stray from several by looking
    // for a space.
    return stray.join(' ').toStdString();
}

// Starts the program and waits, finely, until it holds the lock: a stop from
// then on ends it through the end's save.
void startUntilLocked(const ProgramRun& run, QProcess& program) {
    run.start(program);
    // A fatal assertion only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop the test as well. The loop below gives up after about ten seconds without failing.
    ASSERT_TRUE(program.waitForStarted());
    for (int waited = 0; waited < 10000 && !run.lockIsHeld(); waited += 5)
        QThread::msleep(5);
}

TEST(RegisterFiles, KilledAtAnyMomentTheRegisterIsTheOldOrTheNewOne) {
    const FullRegister full = fullRegister();
    ProgramRun run;
    run.directory.write(DataFile, full.file);
    // The fixed seed gives the same sequence of delays in every execution of the test.
    QRandomGenerator random(20261222);
    int replaced = 0;
    // What the previous run left. A completed save always differs from it, being the reverse, so
    // comparing the two is enough to count saves.
    QByteArray expectedOld = full.file;
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE("run " + std::to_string(i));
        QProcess program;
        ASSERT_NO_FATAL_FAILURE(startUntilLocked(run, program));
        // The stop starts the end's save; the kill falls before, during or after it. Every
        // tenth run ends on its own, so that saves get through however busy the machine is.
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        // Spares runs 9, 19, 29, 39 and 49 from the kill: the five saves that the count after the
        // loop relies on.
        if (i % 10 != 9) {
            QThread::usleep(random.bounded(250000));
            ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        }
        ASSERT_TRUE(program.waitForFinished(20000));

        const QByteArray now = run.directory.read(DataFile);
        // Compared inside ASSERT_TRUE so that a failure prints the size and not two registers of
        // about half a megabyte each.
        ASSERT_TRUE(now == full.file || now == full.saved) << "size " << now.size();
        if (now != expectedOld) {
            ++replaced;
            expectedOld = now;
        }
        const QByteArray backup = run.directory.read("CYC.DAT.bak");
        EXPECT_TRUE(backup.isEmpty() || backup == full.file || backup == full.saved);
        // A kill in the instant between naming a temporary file (of the
        // register or its backup) and the rename may leave it; nothing else
        // may stay, and the next save clears it (checked below).
        const std::string stray = strayFiles(run);
        // rfind with position 0 tests for a prefix. The search for a space allows one leftover at
        // most, since the next save is expected to clear the one before it.
        ASSERT_TRUE(stray.empty() || ((stray.rfind(".CYC.DAT.cyclarin-", 0) == 0 ||
                                       stray.rfind(".CYC.DAT.bak.cyclarin-", 0) == 0) &&
                                      stray.find(' ') == std::string::npos))
            << stray;
    }
    EXPECT_GE(replaced, 5); // the runs that ended on their own saved

    // One more run without a kill: its save has to remove whatever the last killed run left
    // behind.
    QProcess last;
    ASSERT_NO_FATAL_FAILURE(startUntilLocked(run, last));
    ::kill(static_cast<pid_t>(last.processId()), SIGTERM);
    ASSERT_TRUE(last.waitForFinished(20000));
    EXPECT_EQ(strayFiles(run), "");
}

// One row of the table below: make prepares the register before the program starts, and check
// looks at it after the program has ended.
struct HostileCase {
    const char* description;
    std::function<void(const ProgramRun&)> make;
    const char* toldOnStandardError; // "" for nothing
    std::function<void(const ProgramRun&)> check;
};

TEST(RegisterFiles, HostileRegisterNeitherHangsNorIsOverwritten) {
    // Opening a FIFO to read blocks until a writer comes, so a program that opened it unchecked
    // would hang and miss the time limits below. The first three registers must be left as they
    // are; the last two are readable and get rewritten by the save.
    const HostileCase cases[] = {
        {"a FIFO",
         [](const ProgramRun& r) {
             ::mkfifo(QFile::encodeName(r.directory.file(DataFile)).constData(), 0600);
         },
         "is not a regular file",
         [](const ProgramRun& r) { EXPECT_TRUE(isFifo(r.directory.file(DataFile))); }},
        {"a directory", [](const ProgramRun& r) { QDir().mkdir(r.directory.file(DataFile)); },
         "is not a regular file",
         [](const ProgramRun& r) { EXPECT_TRUE(QFileInfo(r.directory.file(DataFile)).isDir()); }},
        {"beyond 64 MiB",
         [](const ProgramRun& r) {
             QFile file(r.directory.file(DataFile));
             file.open(QIODevice::WriteOnly);
             file.write("Anna Berg;7;3;1961;\r\n");
             // Extends the file to 67108865 bytes, one past the limit, without writing that much
             // data.
             file.resize(64LL * 1024 * 1024 + 1);
         },
         "larger than 64 MiB",
         [](const ProgramRun& r) {
             QFile file(r.directory.file(DataFile));
             ASSERT_TRUE(file.open(QIODevice::ReadOnly));
             EXPECT_EQ(file.size(), 64LL * 1024 * 1024 + 1);
             // The first line is 21 bytes long with its CR LF; with the size above, it shows that
             // the file was not replaced or cut.
             EXPECT_EQ(file.read(21), "Anna Berg;7;3;1961;\r\n");
         }},
        {"lone CR line ends",
         [](const ProgramRun& r) { r.directory.write(DataFile, "A;1;1;1901;\rB;2;2;1902;\r"); }, "",
         [](const ProgramRun& r) {
             // Two records come out, reversed and with CR LF, so a lone CR did end a line; the
             // backup keeps the original bytes.
             EXPECT_EQ(r.directory.read(DataFile), "B;2;2;1902;\r\nA;1;1;1901;\r\n");
             EXPECT_EQ(r.directory.read("CYC.DAT.bak"), "A;1;1;1901;\rB;2;2;1902;\r");
         }},
        {"code page 850",
         [](const ProgramRun& r) { r.directory.write(DataFile, "M\x81ller;1;2;1950;\r\n"); }, "",
         [](const ProgramRun& r) {
             // Byte 0x81 is ü in code page 850 and cannot start a character in UTF-8; the save
             // writes it as the UTF-8 pair C3 BC.
             EXPECT_EQ(r.directory.read(DataFile), "M\xc3\xbcller;1;2;1950;\r\n");
         }},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.description);
        // A fresh run for each case, so that no file of one case reaches the next.
        ProgramRun run;
        c.make(run);
        QProcess program;
        run.start(program);
        ASSERT_TRUE(program.waitForStarted());
        ASSERT_TRUE(run.waitUntilRunning());
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(10000));
        // QProcess reports a process that a signal killed as CrashExit, so this shows that the
        // program handled SIGTERM and ended by itself.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        const QByteArray told = program.readAllStandardError();
        if (*c.toldOnStandardError) {
            EXPECT_TRUE(told.contains(c.toldOnStandardError)) << told.constData();
        }
        c.check(run);
        EXPECT_EQ(strayFiles(run), "");
    }
}

TEST(RegisterFiles, WithoutAPortableCopyTheFilesGoToTheUsersPlaces) {
    // Nothing is written to the directory before the start: with neither register nor profile
    // beside the program, both must appear under the user's data and configuration homes instead.
    ProgramRun run;
    QProcess program;
    run.start(program);
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(run.waitUntilRunning());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(10000));
    EXPECT_EQ(program.exitCode(), 0);

    EXPECT_TRUE(QFileInfo::exists(run.dataHome() + "/cyclarin/CYC.DAT"));
    EXPECT_TRUE(QFileInfo::exists(run.configHome() + "/cyclarin/CYC.INI"));
    EXPECT_FALSE(QFileInfo::exists(run.directory.file(DataFile)));
    EXPECT_FALSE(QFileInfo::exists(run.directory.file("CYC.INI")));
}

} // namespace
