// SPDX-License-Identifier: GPL-3.0-or-later
#include "programrun.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray Register = "Anna Berg;7;3;1961;\r\nBen Kurz;24;12;1999;\r\n";

TEST(Program, StopSignalWritesTheRegisterAndTheSettings) {
    ProgramRun run;
    run.directory.write(QStringLiteral("CYC.DAT"), Register);
    run.directory.write(QStringLiteral("CYC.INI"), "[Cyclarin]\nNumDays=40\n");

    QProcess program;
    run.start(program);
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(run.waitUntilRunning());

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    // Loading reverses the order; the save writes the list from the front.
    EXPECT_EQ(run.directory.read(QStringLiteral("CYC.DAT")),
              QByteArray("Ben Kurz;24;12;1999;\r\nAnna Berg;7;3;1961;\r\n"));
    const QByteArray settings = run.directory.read(QStringLiteral("CYC.INI"));
    EXPECT_TRUE(settings.contains("[Cyclarin]")) << settings.constData();
}

TEST(Program, SecondCopyEndsAtOnceAndLeavesTheFirstRunning) {
    ProgramRun run;
    run.directory.write(QStringLiteral("CYC.DAT"), Register);

    QProcess first;
    run.start(first);
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(run.waitUntilRunning());

    QProcess second;
    run.start(second);
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().isEmpty());
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(20000));
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(run.directory.read(QStringLiteral("CYC.DAT")).size(), Register.size());
}

// A lock that someone else planted must not keep the user from the
// program: it runs unguarded and says so.
TEST(Program, ALockThatCannotBeTakenIsReportedAndTheProgramRunsWithoutIt) {
    ProgramRun run;
    run.directory.write(QStringLiteral("CYC.DAT"), Register);
    const QString lockFile =
        QDir(run.runtime.path()).filePath(QStringLiteral("QVMK-CyclarinSem.lock"));
    ASSERT_TRUE(QFile::link(run.directory.file(QStringLiteral("planted")), lockFile));

    QProcess program;
    run.start(program);
    ASSERT_TRUE(program.waitForStarted());
    QByteArray errors;
    for (int waited = 0; waited < 15000 && !errors.contains("lock"); waited += 100) {
        program.waitForReadyRead(100);
        errors += program.readAllStandardError();
    }
    EXPECT_TRUE(errors.contains(QFile::encodeName(lockFile))) << errors.constData();
    QThread::msleep(1500);
    EXPECT_EQ(program.state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(run.directory.file(QStringLiteral("planted"))));

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(run.directory.read(QStringLiteral("CYC.DAT")).size(), Register.size());
}

// FIFOs where the settings and a language module belong: nothing waits on
// them, the program says which it left alone and never replaces them.
TEST(Program, SpecialFilesInPlaceOfTheSettingsAndAModuleAreLeftAlone) {
    ProgramRun run;
    run.directory.write(QStringLiteral("CYC.DAT"), Register);
    for (const char* name : {"CYC.INI", "DEUTSCH.DLL"}) {
        const QString path = run.directory.file(QString::fromLatin1(name));
        QFile::remove(path);
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << name;
    }

    QProcess program;
    run.start(program);
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(run.waitUntilRunning());
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);

    const QByteArray errors = program.readAllStandardError();
    for (const char* name : {"CYC.INI", "DEUTSCH.DLL"}) {
        EXPECT_TRUE(errors.contains(name)) << errors.constData();
        struct stat info {};
        ::lstat(QFile::encodeName(run.directory.file(QString::fromLatin1(name))).constData(),
                &info);
        EXPECT_TRUE(S_ISFIFO(info.st_mode)) << name;
    }
    EXPECT_EQ(run.directory.read(QStringLiteral("CYC.DAT")).size(), Register.size());
}

// The language modules and the font configuration are read on workers while
// the toolkit starts. Should a worker touch the toolkit before the window
// thread does, Qt takes that worker for its main thread, and the window
// thread's keys wait until the pointer moves. The hook lets the workers
// finish first at every start, so that such a start always shows.
TEST(Program, TheWindowThreadStaysTheToolkitsMainThreadWhenTheWorkersFinishFirst) {
    ProgramRun run;
    run.directory.write(QStringLiteral("CYC.DAT"), Register);
    QProcessEnvironment env = run.environment();
    env.insert(QStringLiteral("CYCLARIN_TEST_WORKERS_FIRST"), QStringLiteral("1"));

    QProcess program;
    program.setProcessEnvironment(env);
    program.start(run.executable(), {});
    ASSERT_TRUE(program.waitForStarted());
    // The check comes once the application object is made, also when the
    // stop signal is there first.
    ASSERT_TRUE(waitFor([&] { return run.lockIsHeld() || program.waitForFinished(10); }));
    if (program.state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(20000));
    }
    const QByteArray errors = program.readAllStandardError();
    EXPECT_EQ(program.exitCode(), 0) << errors.constData();
    EXPECT_FALSE(errors.contains("thread")) << errors.constData();
}

TEST(Program, StopSignalDuringTheLogoBoxStillEndsInAnOrderlyWay) {
    ProgramRun run;
    run.directory.write(QStringLiteral("CYC.DAT"), Register);
    run.directory.write(QStringLiteral("userprofile.ini"),
                        "[PM_ControlPanel]\nLogoDisplayTime=20000\n");

    QProcess program;
    run.start(program);
    ASSERT_TRUE(program.waitForStarted());
    ASSERT_TRUE(run.waitUntilRunning());

    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(15000)); // well before the box's 20 seconds
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_EQ(run.directory.read(QStringLiteral("CYC.DAT")).size(), Register.size());
}

} // namespace
