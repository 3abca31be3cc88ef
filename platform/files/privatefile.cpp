// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/privatefile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t OwnerOnly = 0600;
constexpr int Tries = 16;

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool isOwn(const struct stat& info) {
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

QByteArray randomPart() {
    // 64 bits from the system's source: not to be guessed by another user.
    return QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

bool writeAll(int fd, QByteArrayView contents) {
    const char* data = contents.data();
    qsizetype size = contents.size();
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

} // namespace

bool PrivateFile::isOwnDirectory(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && isOwn(info);
}

PrivateFile::Result PrivateFile::create(const QString& directory, const QString& name,
                                        QByteArrayView contents, Place place) {
    Result result;
    // Everything below goes through this descriptor: the directory checked
    // is the one written, whatever happens to its name meanwhile.
    const int dir =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) {
        result.reason = systemError(errno);
        return result;
    }
    struct stat info {};
    if (place == Place::OwnDirectory && (::fstat(dir, &info) != 0 || !isOwn(info))) {
        ::close(dir);
        result.reason = QStringLiteral("others may write the directory");
        return result;
    }

    const QByteArray base = QFile::encodeName(name);
    QByteArray chosen;
    int fd = -1;
    for (int attempt = 1; attempt <= Tries && fd < 0; ++attempt) {
        if (place == Place::AnyDirectory)
            chosen = base + '-' + randomPart();
        else
            chosen = attempt == 1 ? base : base + '-' + QByteArray::number(attempt);
        fd = ::openat(dir, chosen.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, OwnerOnly);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        result.reason = systemError(errno);
        ::close(dir);
        return result;
    }
    // The mode asked for at creation may have lost bits to the umask; it
    // never gained any.
    bool written = ::fchmod(fd, OwnerOnly) == 0 && writeAll(fd, contents) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) {
        // Still ours: in a shared directory the sticky bit keeps others from
        // swapping the name.
        ::unlinkat(dir, chosen.constData(), 0);
        ::close(dir);
        result.reason = systemError(error);
        return result;
    }
    ::fsync(dir);
    ::close(dir);
    result.ok = true;
    result.path = QDir(directory).filePath(QFile::decodeName(chosen));
    return result;
}
