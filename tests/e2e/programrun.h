// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <functional>
#include <sys/stat.h>

// Runs the built program as a user would, from a temporary program
// directory holding a copy of the executable and the language modules.
class ProgramRun {
public:
    // Where the program shows its windows. Only tests that drive the window
    // use the test display: a program there takes the keyboard focus when
    // its windows appear and could catch keys meant for another test's.
    enum class Screen { Offscreen, TestDisplay };

    explicit ProgramRun(Screen screen = Screen::Offscreen) : screen_(screen) {
        const QDir bin(qEnvironmentVariable("CYCLARIN_BIN_DIR"));
        for (const QString& name : bin.entryList(QDir::Files)) {
            QFile::copy(bin.filePath(name), directory.file(name));
            if (name == QLatin1String("cyclarin"))
                QFile::setPermissions(directory.file(name), QFile::permissions(bin.filePath(name)));
        }
        QDir().mkpath(runtime.path());
        directory.write(QStringLiteral("userprofile.ini"),
                        "[PM_ControlPanel]\nLogoDisplayTime=0\n");
    }

    QString configHome() const { return user.filePath(QStringLiteral("config")); }
    QString dataHome() const { return user.filePath(QStringLiteral("data")); }

    QString executable() const { return directory.file(QStringLiteral("cyclarin")); }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString display = screen_ == Screen::TestDisplay
                                    ? qEnvironmentVariable("CYCLARIN_TEST_DISPLAY")
                                    : QString();
        if (display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
        }
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // Whatever a run keeps outside its program directory stays in the test's own places.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        env.insert(QStringLiteral("CYCLARIN_USER_PROFILE"),
                   directory.file(QStringLiteral("userprofile.ini")));
        return env;
    }

    void start(QProcess& process) const {
        process.setProcessEnvironment(environment());
        process.setProgram(executable());
        process.start();
    }

    // True once a running copy holds the single-instance lock. Looks at the
    // system's lock table rather than trying the lock, which would make a
    // copy that starts at that moment think another one runs.
    bool lockIsHeld() const {
        struct stat info {};
        const QByteArray path = QFile::encodeName(
            QDir(runtime.path()).filePath(QStringLiteral("QVMK-CyclarinSem.lock")));
        if (::stat(path.constData(), &info) != 0)
            return false;
        QFile locks(QStringLiteral("/proc/locks"));
        if (!locks.open(QIODevice::ReadOnly))
            return false;
        const QByteArray inode =
            ':' + QByteArray::number(static_cast<qulonglong>(info.st_ino)) + ' ';
        for (const QByteArray& line : locks.readAll().split('\n'))
            if (line.contains("FLOCK") && line.contains(inode))
                return true;
        return false;
    }

    // Waits until the program has started and its message loop runs.
    bool waitUntilRunning(int milliseconds = 15000) const {
        for (int waited = 0; waited < milliseconds; waited += 50) {
            if (lockIsHeld()) {
                QThread::msleep(1500);
                return true;
            }
            QThread::msleep(50);
        }
        return false;
    }

    TestDirectory directory;
    QTemporaryDir runtime;
    QTemporaryDir user;

private:
    Screen screen_;
};

// Polls the condition until it holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 15000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}
