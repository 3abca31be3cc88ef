// SPDX-License-Identifier: GPL-3.0-or-later
#include "testsupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

// Gives tests files to work with and surroundings that are hard to come by: a full disk, another
// user, a separate X server. The guard classes make their change in the constructor and undo it in
// the destructor, so it lasts as long as the object's scope. The file size limit, signal handler
// and effective user id hold for the whole process, other threads included.
TestDirectory::TestDirectory() = default;

void TestDirectory::write(const QString& name, const QByteArray& contents) const {
    QFile f(file(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contents);
}

QByteArray TestDirectory::read(const QString& name) const {
    QFile f(file(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with an error instead.
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit changes, since an ordinary process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
}

QByteArray shippedFile(const QString& fileName) {
    QFile file(QDir(qEnvironmentVariable("CYCLARIN_BIN_DIR")).filePath(fileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray sourceFile(const QString& path) {
    QFile file(QDir(QStringLiteral(CYCLARIN_SOURCE_DIR)).filePath(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the effective id changes; the real id stays 0, which lets the destructor return to root.
OrdinaryUser::OrdinaryUser() : switched_(geteuid() == 0 && seteuid(65534) == 0) {}

OrdinaryUser::~OrdinaryUser() {
    if (switched_) [[maybe_unused]]
        int ignored = seteuid(0);
}

bool giveToOtherUser(const QString& path) {
    return ::lchown(QFile::encodeName(path).constData(), OtherUserId, OtherUserId) == 0;
}

SmallDisk::SmallDisk(int kibibytes) {
    const QByteArray options = "size=" + QByteArray::number(kibibytes) + "k,mode=0700";
    mounted_ = dir_.isValid() && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(),
                                         "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
}

SmallDisk::~SmallDisk() {
    // Detaching works even while files there are open. It comes before dir_ is destroyed, which
    // then removes the bare mount point.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

PrivateXServer::PrivateXServer() {
    server_.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                   QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                   QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    QByteArray number;
    const QDeadlineTimer deadline(15000);
    // The number may arrive in pieces, so only the newline shows it is complete: "1" could be the
    // start of "12\n".
    while (!number.contains('\n') && !deadline.hasExpired() &&
           server_.state() != QProcess::NotRunning) {
        server_.waitForReadyRead(100);
        number += server_.readAllStandardOutput();
    }
    // "12\n" becomes ":12"; otherwise the display stays empty.
    if (number.contains('\n'))
        display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
}

PrivateXServer::~PrivateXServer() {
    stopProcesses({&server_});
}

void stopProcesses(std::initializer_list<QProcess*> processes) {
    for (QProcess* process : processes) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
}
