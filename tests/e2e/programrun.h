#pragma once

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Runs the built program as a user would, from a temporary program
// directory holding a copy of the executable and the language modules.
class ProgramRun {
public:
    ProgramRun() {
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

    QString executable() const { return directory.file(QStringLiteral("cyclarin")); }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString display = qEnvironmentVariable("CYCLARIN_TEST_DISPLAY");
        if (display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
        }
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("CYCLARIN_USER_PROFILE"),
                   directory.file(QStringLiteral("userprofile.ini")));
        return env;
    }

    void start(QProcess& process) const {
        process.setProcessEnvironment(environment());
        process.setProgram(executable());
        process.start();
    }

    // True once a running copy holds the single-instance lock.
    bool lockIsHeld() const {
        const QByteArray path =
            QFile::encodeName(QDir(runtime.path()).filePath(QStringLiteral("QVMK-CyclarinSem.lock")));
        const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (!held)
            ::flock(fd, LOCK_UN);
        ::close(fd);
        return held;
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
};
