// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomicfile.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Takes the error as a value, so a caller can save errno before its cleanup calls change it.
AtomicFile::Result failure(int error) {
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

// Owns one file descriptor and closes it at the end of the scope; -1 stands for none. It cannot be
// copied, so no descriptor is closed twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }
    // Gives up the descriptor without closing it, for a caller that must see the result of close()
    // itself.
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// One write() may take only part of the data: of 10 bytes it may take 4, and the loop goes on with
// the other 6. On false, errno holds the reason.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            // A signal came before anything was written; the same bytes are tried again.
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            // A return of 0 sets no errno, so without this the caller would report a stale error.
            errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The part before the random number must stay the same as the prefix in removeLeftovers(), or
// leftovers are no longer found.
QByteArray temporaryName(const QByteArray& base) {
    return base + ".tmp-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

// A process killed between naming its temporary file and the rename leaves
// that file behind; the next write of the same file clears it. Only one
// copy of the program writes its files, so every such name is a leftover.
void removeLeftovers(int dir, const QByteArray& base) {
    // closedir() also closes the descriptor given to fdopendir(), so the scan gets a duplicate and
    // the caller's stays open.
    const int scan = ::dup(dir);
    if (scan < 0)
        return;
    DIR* entries = ::fdopendir(scan);
    if (!entries) {
        ::close(scan);
        return;
    }
    const QByteArray prefix = base + ".tmp-";
    // Names are gathered first, so that the directory does not change while readdir() walks it.
    QList<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, prefix.constData(), prefix.size()) == 0)
            leftovers << QByteArray(entry->d_name);
    }
    ::closedir(entries);
    for (const QByteArray& name : leftovers)
        ::unlinkat(dir, name.constData(), 0);
}

} // namespace

AtomicFile::Result AtomicFile::write(const QString& path, QByteArrayView contents) {
    QByteArray target = QFile::encodeName(path);
    struct stat old {};
    bool exists = false;
    if (::lstat(target.constData(), &old) == 0) {
        if (S_ISLNK(old.st_mode)) {
            char resolved[PATH_MAX];
            // The link is resolved so that the rename replaces the file it names and not the link
            // itself. A dangling link fails here.
            if (::stat(target.constData(), &old) != 0 || !::realpath(target.constData(), resolved))
                return {false, QStringLiteral("not a regular file")};
            target = resolved;
        }
        if (!S_ISREG(old.st_mode))
            return {false, QStringLiteral("not a regular file")};
        exists = true;
    } else if (errno != ENOENT) {
        return failure(errno);
    }

    // "/a/b.txt" splits into "/a/" and "b.txt"; a bare "b.txt" gets "." as its directory.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray directory = slash < 0 ? QByteArray(".") : target.left(slash + 1);
    const QByteArray base = slash < 0 ? target : target.mid(slash + 1);
    const Descriptor dir(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return failure(errno);
    removeLeftovers(dir.get(), base);

    // An anonymous file first: killed before the rename, the process leaves
    // nothing behind. Not every file system offers it.
    Descriptor file(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    const bool anonymous = file.get() >= 0;
    QByteArray temporary = temporaryName(base);
    if (!anonymous) {
        file.reset(::openat(dir.get(), temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (file.get() < 0)
            return failure(errno);
    }
    // An unnamed file vanishes with its descriptor, a named one has to be unlinked. The error
    // comes in as an argument because both cleanup calls may change errno.
    auto discard = [&](int error) {
        file.reset();
        if (!anonymous)
            ::unlinkat(dir.get(), temporary.constData(), 0);
        return failure(error);
    };

    // The replacement is a new file, so the old one's permission bits are carried over; the mask
    // drops the file type.
    if (exists)
        ::fchmod(file.get(), old.st_mode & 07777);
    // The flush has to come before the rename, or a crash could leave the target's name on
    // contents that never reached the disk.
    if (!writeAll(file.get(), contents.data(), contents.size()) || ::fsync(file.get()) != 0)
        return discard(errno);

    // linkat() cannot replace an existing file, so the anonymous file first gets a temporary name
    // and is then renamed like the other kind.
    if (anonymous) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.get());
        int tries = 0;
        while (::linkat(AT_FDCWD, self.constData(), dir.get(), temporary.constData(),
                        AT_SYMLINK_FOLLOW) != 0) {
            // Only a name already taken is worth another random one; the eighth failure gives up.
            if (errno != EEXIST || ++tries == 8)
                return discard(errno);
            temporary = temporaryName(base);
        }
    }
    // close() can still report a write error. The descriptor is released first, so the destructor
    // does not close it again.
    if (::close(file.release()) != 0) {
        const int error = errno;
        ::unlinkat(dir.get(), temporary.constData(), 0);
        return failure(error);
    }
    if (::renameat(dir.get(), temporary.constData(), dir.get(), base.constData()) != 0) {
        const int error = errno;
        ::unlinkat(dir.get(), temporary.constData(), 0);
        return failure(error);
    }
    // The rename itself reaches the disk only with the directory.
    ::fsync(dir.get());
    return {};
}
