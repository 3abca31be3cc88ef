/*
 * Keeps an exclusive flock on a file in the runtime directory, with fd_ as the only record of
 * ownership: -1 means not held, and tryAcquire sets it only once both the open and the lock have
 * succeeded.
 */
#include "platform/instancelock.h"

#include <QDir>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::InstanceLock(const QString& name)
    : path_(QDir(runtimeDirectory()).filePath(name + QLatin1String(".lock"))) {}

InstanceLock::~InstanceLock() {
    release();
}

QString InstanceLock::runtimeDirectory() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime;
    const QString fallback =
        QDir::temp().filePath(QStringLiteral("cyclarin-%1").arg(static_cast<qulonglong>(getuid())));
    QDir().mkpath(fallback);
    // mkpath creates the folder under the process's umask, so the rights are narrowed to the owner
    // afterwards.
    QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return fallback;
}

bool InstanceLock::tryAcquire() {
    // A second open of the same file would be a rival to our own flock and fail, so a lock already
    // held is reported at once.
    if (fd_ >= 0)
        return true;
    const QByteArray native = QFile::encodeName(path_);
    // Without O_CLOEXEC a program started from here would inherit the descriptor and keep the lock
    // after this process has ended.
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void InstanceLock::release() {
    if (fd_ < 0)
        return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}
