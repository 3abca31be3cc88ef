// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/regularfile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds a result that carries no bytes. A nonzero error number supplies the reason text and wins
// over the status, so NotRegular and TooLarge are passed without one to get their fixed wording.
RegularFile::Contents refused(RegularFile::Status status, int error = 0) {
    RegularFile::Contents contents;
    contents.status = status;
    if (error != 0)
        contents.reason = QString::fromLocal8Bit(std::strerror(error));
    else if (status == RegularFile::Status::NotRegular)
        contents.reason = QStringLiteral("not a regular file");
    else if (status == RegularFile::Status::TooLarge)
        contents.reason = QStringLiteral("file too large");
    return contents;
}

} // namespace

RegularFile::Contents RegularFile::read(const QString& path, qint64 maximumBytes) {
    const QByteArray native = QFile::encodeName(path);
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is accepted.
    if (::stat(native.constData(), &info) != 0)
        return refused(errno == ENOENT ? Status::Missing : Status::Unreadable, errno);
    if (!S_ISREG(info.st_mode))
        return refused(Status::NotRegular);
    if (info.st_size > maximumBytes)
        return refused(Status::TooLarge);

    // Non-blocking in case the name was swapped for a FIFO since the stat.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return refused(errno == ENOENT ? Status::Missing : Status::Unreadable, errno);
    Contents contents;
    // The checks are repeated on the descriptor, which stays with one file even if the name comes
    // to mean another.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refused(Status::NotRegular);
    }
    if (info.st_size > maximumBytes) {
        ::close(fd);
        return refused(Status::TooLarge);
    }
    // One byte more than allowed tells a file that grew since the stat.
    contents.bytes.resize(static_cast<qsizetype>(info.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        // A full buffer means that more may follow. For a file that stat gave as 100 bytes the
        // buffer holds 101; if all of them fill, it grows to 101 * 2 + 4096 = 4298, or to one byte
        // above the limit if that is less.
        if (filled == contents.bytes.size()) {
            if (filled > maximumBytes) {
                ::close(fd);
                return refused(Status::TooLarge);
            }
            contents.bytes.resize(std::min<qint64>(filled * 2 + 4096, maximumBytes + 1));
        }
        const ssize_t got = ::read(fd, contents.bytes.data() + filled,
                                   static_cast<size_t>(contents.bytes.size() - filled));
        if (got < 0) {
            // A signal came before any byte was read; nothing is lost by reading again.
            if (errno == EINTR)
                continue;
            // Kept now, because close may set errno itself.
            const int error = errno;
            ::close(fd);
            return refused(Status::Unreadable, error);
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    if (filled > maximumBytes)
        return refused(Status::TooLarge);
    // Drops the unused tail, at least the one spare byte when the file did not grow.
    contents.bytes.truncate(filled);
    contents.status = Status::Read;
    return contents;
}
