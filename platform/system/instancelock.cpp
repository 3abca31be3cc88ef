// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/instancelock.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

QString cacheDirectory() {
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache))
        return cache;
    return QDir::home().filePath(QStringLiteral(".cache"));
}

} // namespace

InstanceLock::InstanceLock(const QString& name) : name_(name) {
    const QString directory = runtimeDirectory();
    if (!directory.isEmpty())
        path_ = QDir(directory).filePath(name + QLatin1String(".lock"));
}

// Closing the descriptor would drop the lock as well, but release() also copes with an object that
// holds none.
InstanceLock::~InstanceLock() {
    release();
}

bool InstanceLock::isPrivateDirectory(const QString& path) {
    struct stat info {};
    // lstat does not follow a link, so a link to a good directory fails the S_ISDIR test. The mode
    // must match in all twelve bits: 0750 or 01700 is refused just as 0777 is.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 07777) == 0700;
}

bool InstanceLock::makePrivateDirectory(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    // mkdir either creates the directory or fails, so the mode is changed only on one made here.
    // One that already existed is left as it is, and the check at the end decides whether it will
    // do.
    if (::mkdir(native.constData(), 0700) == 0) {
        // Ours and new: a strict umask may have taken more than asked.
        ::chmod(native.constData(), 0700);
    }
    return isPrivateDirectory(path);
}

// Copies exclude each other only if they arrive at the same directory, so the candidates are tried
// in a fixed order. User 1000 without a usable runtime directory gets cyclarin-1000 under the
// temporary directory.
QString InstanceLock::runtimeDirectory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivateDirectory(runtime))
        return runtime;
    const QString user = QString::number(static_cast<qulonglong>(::geteuid()));
    const QString temporary = QDir::temp().filePath(QStringLiteral("cyclarin-") + user);
    if (makePrivateDirectory(temporary))
        return temporary;
    // Someone else holds that name in the shared directory.
    const QString cache = cacheDirectory();
    QDir().mkpath(cache);
    const QString own = QDir(cache).filePath(QStringLiteral("cyclarin-runtime"));
    if (makePrivateDirectory(own))
        return own;
    return QString();
}

InstanceLock::Result InstanceLock::acquire() {
    if (fd_ >= 0)
        return Result::Acquired;
    error_.clear();
    if (path_.isEmpty()) {
        error_ =
            QStringLiteral("no directory that only this user can enter for %1.lock").arg(name_);
        return Result::Failed;
    }
    // O_NOFOLLOW refuses a link under the lock's name, and O_NONBLOCK keeps the open from waiting
    // on a special file. O_CLOEXEC matters for the lock itself: a program started from here would
    // otherwise inherit the descriptor and keep the lock after this process ends.
    const QByteArray native = QFile::encodeName(path_);
    const int fd =
        ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        error_ = QStringLiteral("%1: %2").arg(path_, systemError(errno));
        return Result::Failed;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error_ = QStringLiteral("%1: not a regular file").arg(path_);
        return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may change errno. EWOULDBLOCK means that the lock is taken,
        // which is no error, so error() stays empty then.
        const int code = errno;
        ::close(fd);
        if (code == EWOULDBLOCK)
            return Result::HeldElsewhere;
        error_ = QStringLiteral("%1: %2").arg(path_, systemError(code));
        return Result::Failed;
    }
    fd_ = fd;
    return Result::Acquired;
}

// The file stays on disk. If it were removed, one copy could hold the lock on the deleted file
// while another locks a new one of the same name.
void InstanceLock::release() {
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}
