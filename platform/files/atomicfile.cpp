// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/atomicfile.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char TemporaryInfix[] = ".cyclarin-";
// What earlier versions named their temporary files: "<name>.tmp-<random>".
constexpr char OldTemporaryInfix[] = ".tmp-";

AtomicFile::Result failure(int error) {
    return {false, QString::fromLocal8Bit(std::strerror(error))};
}

AtomicFile::Result notRegular(const char* what) {
    return {false, QStringLiteral("not a regular file (%1)").arg(QLatin1String(what)), true};
}

AtomicFile::Result notRegular(mode_t mode) {
    if (S_ISDIR(mode))
        return notRegular("a directory");
    if (S_ISFIFO(mode))
        return notRegular("a FIFO");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return notRegular("a device");
    if (S_ISSOCK(mode))
        return notRegular("a socket");
    return notRegular("a special file");
}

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
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(size));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QByteArray temporaryName(const QByteArray& base) {
    return '.' + base + TemporaryInfix +
           QByteArray::number(QRandomGenerator::global()->generate64(), 36);
}

bool isTemporaryOf(const char* name, const QByteArray& base) {
    const QByteArray ours = '.' + base + TemporaryInfix;
    const QByteArray old = base + OldTemporaryInfix;
    return std::strncmp(name, ours.constData(), static_cast<size_t>(ours.size())) == 0 ||
           std::strncmp(name, old.constData(), static_cast<size_t>(old.size())) == 0;
}

// A write holds its temporary file locked until the rename; one that can
// be locked was left by a write that was killed. Only regular files of
// this user are looked at, never followed.
void removeLeftovers(int dir, const QByteArray& base) {
    const int scan = ::dup(dir);
    if (scan < 0)
        return;
    DIR* entries = ::fdopendir(scan);
    if (!entries) {
        ::close(scan);
        return;
    }
    QList<QByteArray> candidates;
    while (const dirent* entry = ::readdir(entries)) {
        if (isTemporaryOf(entry->d_name, base))
            candidates << QByteArray(entry->d_name);
    }
    ::closedir(entries);
    for (const QByteArray& name : candidates) {
        const Descriptor file(::openat(dir, name.constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat info {};
        if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
            info.st_uid != ::geteuid())
            continue;
        if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dir, name.constData(), 0);
    }
}

struct Split {
    QByteArray directory;
    QByteArray base;
};

Split split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArray("."), path};
    return {slash == 0 ? QByteArray("/") : path.left(slash), path.mid(slash + 1)};
}

// A link that someone else put into a directory everyone may write (such
// as /tmp) is not followed: it could point at any file of ours. The kernel
// refuses such links in the same way when they are opened.
bool isPlantedLink(const QByteArray& link, const struct stat& info) {
    if (info.st_uid == ::geteuid())
        return false;
    struct stat directory {};
    if (::stat(split(link).directory.constData(), &directory) != 0)
        return true;
    const bool shared = (directory.st_mode & S_ISVTX) && (directory.st_mode & S_IWOTH);
    return shared && info.st_uid != directory.st_uid;
}

// Where a write of path goes, with what is there now: the file a link
// names, or path itself.
struct Target {
    AtomicFile::Result result;
    QByteArray path;
    bool exists = false;
    struct stat old {};
};

Target resolve(const QString& path) {
    Target target;
    target.path = QFile::encodeName(path);
    if (::lstat(target.path.constData(), &target.old) != 0) {
        if (errno != ENOENT)
            target.result = failure(errno);
        return target;
    }
    if (S_ISLNK(target.old.st_mode)) {
        if (isPlantedLink(target.path, target.old)) {
            target.result = {false, QStringLiteral("a link that another user put there")};
            return target;
        }
        char resolved[PATH_MAX];
        if (::stat(target.path.constData(), &target.old) != 0) {
            target.result = errno == ENOENT ? notRegular("a link to nothing") : failure(errno);
            return target;
        }
        if (!::realpath(target.path.constData(), resolved)) {
            target.result = failure(errno);
            return target;
        }
        target.path = resolved;
    }
    if (!S_ISREG(target.old.st_mode)) {
        target.result = notRegular(target.old.st_mode);
        return target;
    }
    target.exists = true;
    return target;
}

} // namespace

AtomicFile::Result AtomicFile::check(const QString& path) {
    return resolve(path).result;
}

AtomicFile::Result AtomicFile::write(const QString& path, QByteArrayView contents) {
    const Target target = resolve(path);
    if (!target.result.ok)
        return target.result;
    const auto [directory, base] = split(target.path);
    const Descriptor dir(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return failure(errno);
    ::removeLeftovers(dir.get(), base);

    // An anonymous file first: killed before the rename, the process leaves
    // nothing behind. Not every file system offers it.
    Descriptor file(::openat(dir.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    const bool anonymous = file.get() >= 0;
    QByteArray temporary = temporaryName(base);
    if (!anonymous) {
        for (int tries = 0;; ++tries) {
            file.reset(::openat(dir.get(), temporary.constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
            if (file.get() >= 0)
                break;
            if (errno != EEXIST || tries == 8)
                return failure(errno);
            temporary = temporaryName(base);
        }
    }
    // Held until the file is closed, after the rename. A leftover scan of
    // another copy that comes between the open and this lock may take the
    // named file for a leftover; the rename then fails and the old file stays.
    ::flock(file.get(), LOCK_EX | LOCK_NB);
    auto discard = [&](int error) {
        if (!anonymous)
            ::unlinkat(dir.get(), temporary.constData(), 0);
        file.reset();
        return failure(error);
    };

    if (target.exists)
        ::fchmod(file.get(), target.old.st_mode & 07777);
    if (!writeAll(file.get(), contents.data(), contents.size()) || ::fsync(file.get()) != 0)
        return discard(errno);

    if (anonymous) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.get());
        int tries = 0;
        while (::linkat(AT_FDCWD, self.constData(), dir.get(), temporary.constData(),
                        AT_SYMLINK_FOLLOW) != 0) {
            if (errno != EEXIST || ++tries == 8) {
                const int error = errno;
                file.reset();
                return failure(error);
            }
            temporary = temporaryName(base);
        }
    }
    if (::renameat(dir.get(), temporary.constData(), dir.get(), base.constData()) != 0)
        return discard(errno);
    // Closed only now, so that the temporary name was locked all its life.
    // The data reached the disk with the fsync above.
    ::close(file.release());
    // The rename itself reaches the disk only with the directory.
    ::fsync(dir.get());
    return {};
}

AtomicFile::Result AtomicFile::link(const QString& existing, const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    const auto [directory, base] = split(native);
    const Descriptor dir(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return failure(errno);
    ::removeLeftovers(dir.get(), base);

    const Descriptor file(
        ::open(QFile::encodeName(existing).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0)
        return failure(errno);
    if (::fstat(file.get(), &info) != 0)
        return failure(errno);
    if (!S_ISREG(info.st_mode))
        return notRegular(info.st_mode);
    // The new name is the same file: locked through it, as a temporary file
    // is. Someone else's lock on the file is no reason to wait.
    ::flock(file.get(), LOCK_EX | LOCK_NB);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.get());
    QByteArray temporary = temporaryName(base);
    for (int tries = 0; ::linkat(AT_FDCWD, self.constData(), dir.get(), temporary.constData(),
                                 AT_SYMLINK_FOLLOW) != 0;
         ++tries) {
        if (errno != EEXIST || tries == 8)
            return failure(errno);
        temporary = temporaryName(base);
    }
    const int renamed = ::renameat(dir.get(), temporary.constData(), dir.get(), base.constData());
    const int error = errno;
    // A rename onto another name of the same file leaves both names.
    ::unlinkat(dir.get(), temporary.constData(), 0);
    if (renamed != 0)
        return failure(error);
    ::fsync(dir.get());
    return {};
}

void AtomicFile::removeLeftovers(const QString& path) {
    const auto [directory, base] = split(QFile::encodeName(path));
    const Descriptor dir(::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::removeLeftovers(dir.get(), base);
}
