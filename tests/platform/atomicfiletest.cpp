// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/atomicfile.h"

#include "platform/files/regularfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Runs AtomicFile and RegularFile on real files in temporary directories and judges them by what
// the disk holds afterwards: contents, mode, inode and the names in the directory. filesIn
// supplies those names, with hidden files and system entries such as fifos, sockets and dangling
// links included, so a temporary file left behind shows up as an extra name. Folders are left out.
// Each test builds its own directories, so the tests share no files and may run in any order.
QStringList filesIn(const TestDirectory& dir) {
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

TEST(AtomicFile, ReplacesTheWholeFileKeepingItsMode) {
    TestDirectory dir;
    dir.write("CYC.DAT", "old contents that are longer\r\n");
    ::chmod(QFile::encodeName(dir.file("CYC.DAT")).constData(), 0640);

    ASSERT_TRUE(AtomicFile::write(dir.file("CYC.DAT"), "new\r\n").ok);
    EXPECT_EQ(dir.read("CYC.DAT"), "new\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.file("CYC.DAT")).constData(), &info), 0);
    // The mask keeps the permission, set-id and sticky bits and drops the file type, which st_mode
    // also carries.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), QStringList{"CYC.DAT"});

    // Neither a target that does not exist yet nor empty contents is an error: the file is created
    // with no bytes.
    ASSERT_TRUE(AtomicFile::write(dir.file("NEW.DAT"), "").ok);
    EXPECT_TRUE(QFile::exists(dir.file("NEW.DAT")));
}

TEST(AtomicFile, ClearsWhatAKilledWriteOfTheSameFileLeftAndNothingElse) {
    TestDirectory dir;
    dir.write("CYC.DAT", "old\r\n");
    // A leftover is named after its target: a dot, the target's name, ".cyclarin-" and a suffix.
    // This one is unlocked and belongs to the caller, so it must go.
    dir.write(".CYC.DAT.cyclarin-1x2y3z", "half");
    dir.write("CYC.DAT.tmp-1x2y3z", "half, of an earlier version");
    dir.write(".CYC.DAT.cyclarin-live", "being written by another copy");
    dir.write(".CYC.INI.cyclarin-4u5v", "another file's");
    dir.write("CYC.DATA", "not ours");
    dir.write("elsewhere", "named by a link");
    ASSERT_TRUE(QFile::link(dir.file("elsewhere"), dir.file(".CYC.DAT.cyclarin-link")));
    // The two names missing from this list, the ones ending in -1x2y3z, are those the write has to
    // clear. A link is kept even though its name fits the pattern.
    QStringList kept = {".CYC.DAT.cyclarin-link",
                        ".CYC.DAT.cyclarin-live",
                        ".CYC.INI.cyclarin-4u5v",
                        "CYC.DAT",
                        "CYC.DATA",
                        "elsewhere"};
    dir.write(".CYC.DAT.cyclarin-other", "another user's");
    // Where the file cannot be handed over it remains the caller's own, and is then expected to be
    // cleared like any other leftover.
    if (giveToOtherUser(dir.file(".CYC.DAT.cyclarin-other")))
        kept << ".CYC.DAT.cyclarin-other";
    // A write in progress holds its temporary file locked.
    const int live =
        ::open(QFile::encodeName(dir.file(".CYC.DAT.cyclarin-live")).constData(), O_RDONLY);
    // An flock lock belongs to the open file description, so it also holds against a second open
    // in this same process. That lets one process play both copies.
    ASSERT_EQ(::flock(live, LOCK_EX), 0);

    ASSERT_TRUE(AtomicFile::write(dir.file("CYC.DAT"), "new\r\n").ok);
    QStringList left = filesIn(dir);
    // Both lists are put in the same order here, since QDir's sorting by name need not match that
    // of QStringList.
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
    EXPECT_EQ(dir.read("elsewhere"), "named by a link");

    ::close(live);
    // Closing the descriptor released the lock, so the same file now counts as abandoned and is
    // removed without a new write.
    AtomicFile::removeLeftovers(dir.file("CYC.DAT"));
    EXPECT_FALSE(QFile::exists(dir.file(".CYC.DAT.cyclarin-live")));
}

TEST(AtomicFile, WriteCutShortLeavesTheOldFileAndNoTemporaryFile) {
    TestDirectory dir;
    dir.write("CYC.DAT", "old\r\n");
    AtomicFile::Result result;
    {
        // The 4096 bytes cannot fit under a limit of 64, so the write has to fail after the
        // temporary file could already have been begun.
        FileSizeLimit limit(64);
        result = AtomicFile::write(dir.file("CYC.DAT"), QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(dir.read("CYC.DAT"), "old\r\n");
    EXPECT_EQ(filesIn(dir), QStringList{"CYC.DAT"});
}

TEST(AtomicFile, FollowsALinkAndWritesBesideTheFileItNames) {
    TestDirectory dir;
    TestDirectory other;
    other.write("real.dat", "old");
    ASSERT_TRUE(QFile::link(other.file("real.dat"), dir.file("CYC.DAT")));
    ASSERT_TRUE(AtomicFile::write(dir.file("CYC.DAT"), "new").ok);
    EXPECT_EQ(other.read("real.dat"), "new");
    EXPECT_TRUE(QFileInfo(dir.file("CYC.DAT")).isSymLink());
    // The link is still the only entry on its side and the real file the only one on the other, so
    // no temporary file stays in either directory.
    EXPECT_EQ(filesIn(dir), QStringList{"CYC.DAT"});
    EXPECT_EQ(filesIn(other), QStringList{"real.dat"});
}

// Binding the socket is what creates its entry in the file system. The caller owns the returned
// descriptor and closes it; the entry stays after that.
int makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    // Copying one byte less than the array holds, into a zeroed address, leaves the path ending in
    // a null. A longer path would be cut.
    std::strncpy(address.sun_path, native.constData(), sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

TEST(AtomicFile, NeverOpensOrReplacesWhatIsNotARegularFile) {
    TestDirectory dir;
    ASSERT_TRUE(QDir().mkdir(dir.file("folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("fifo")).constData(), 0600), 0);
    // Here the link itself is followed to a device, so what it leads to decides the refusal, while
    // the next link leads to nothing at all.
    ASSERT_TRUE(QFile::link("/dev/full", dir.file("device")));
    ASSERT_TRUE(QFile::link(dir.file("nowhere"), dir.file("dangling")));
    const int socket = makeSocket(dir.file("socket"));
    struct stat before[5]{};
    const char* names[] = {"folder", "fifo", "device", "dangling", "socket"};
    // lstat looks at the links themselves, so a link replaced by a plain file would show as a
    // changed inode or mode.
    for (int i = 0; i < 5; ++i)
        ::lstat(QFile::encodeName(dir.file(names[i])).constData(), &before[i]);

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(names[i]);
        const AtomicFile::Result checked = AtomicFile::check(dir.file(names[i]));
        EXPECT_FALSE(checked.ok);
        EXPECT_TRUE(checked.notRegular);
        const AtomicFile::Result written = AtomicFile::write(dir.file(names[i]), "x");
        EXPECT_FALSE(written.ok);
        EXPECT_TRUE(written.notRegular);
        // The text goes on with the kind of file, which differs from entry to entry, so only the
        // common start is compared.
        EXPECT_TRUE(written.reason.startsWith("not a regular file (a"))
            << written.reason.toStdString();
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(dir.file(names[i])).constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before[i].st_ino);
        EXPECT_EQ(after.st_mode, before[i].st_mode);
    }
    ::close(socket);
    // Writing through the dangling link must not create the file it names.
    EXPECT_FALSE(QFile::exists(dir.file("nowhere")));
    EXPECT_EQ(filesIn(dir).size(), 4); // the folder is not a file
    EXPECT_FALSE(AtomicFile::write(dir.file("missing/CYC.DAT"), "x").ok);
    // A name that nothing uses yet passes the check, since a write would simply create it.
    EXPECT_TRUE(AtomicFile::check(dir.file("free")).ok);
}

// In a directory that everyone may write, another user's link may point at
// any file of ours: it is not followed, as the kernel would not either.
TEST(AtomicFile, DoesNotFollowAnotherUsersLinkInASharedDirectory) {
    TestDirectory dir;
    const QString shared = dir.file("shared");
    // The mode 01777 set next makes this a directory like /tmp: everyone may write in it, and the
    // sticky bit guards each user's entries.
    ASSERT_TRUE(QDir().mkdir(shared));
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    dir.write("victim", "mine");
    const QString planted = shared + "/chart.png";
    const QString own = shared + "/own.png";
    // Both links lead to the same file, so after planted is handed over, the owner of the link is
    // all that separates the refused write from the accepted one.
    ASSERT_TRUE(QFile::link(dir.file("victim"), planted));
    ASSERT_TRUE(QFile::link(dir.file("victim"), own));
    if (!giveToOtherUser(planted))
        GTEST_SKIP() << "handing a link to another user needs root";

    const AtomicFile::Result written = AtomicFile::write(planted, "chart");
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(dir.read("victim"), "mine");
    EXPECT_TRUE(QFileInfo(planted).isSymLink());
    // A link of one's own is followed there too.
    EXPECT_TRUE(AtomicFile::write(own, "chart").ok);
    EXPECT_EQ(dir.read("victim"), "chart");
}

TEST(AtomicFile, LinkGivesTheFileASecondNameInOneStep) {
    TestDirectory dir;
    dir.write("CYC.DAT", "register");
    dir.write("CYC.DAT.bak", "older backup");
    // Named after the backup, not the register, because the backup is the name being replaced. The
    // listing below shows that linking clears it too.
    dir.write(".CYC.DAT.bak.cyclarin-killed", "left by a kill");
    ASSERT_TRUE(AtomicFile::link(dir.file("CYC.DAT"), dir.file("CYC.DAT.bak")).ok);
    EXPECT_EQ(dir.read("CYC.DAT.bak"), "register");
    struct stat file {};
    struct stat backup {};
    ::stat(QFile::encodeName(dir.file("CYC.DAT")).constData(), &file);
    ::stat(QFile::encodeName(dir.file("CYC.DAT.bak")).constData(), &backup);
    // Equal inodes prove a hard link; a copy would have the same contents under another inode.
    EXPECT_EQ(file.st_ino, backup.st_ino);
    EXPECT_EQ(filesIn(dir), (QStringList{"CYC.DAT", "CYC.DAT.bak"}));

    // Already the same file: both names stay, nothing else.
    ASSERT_TRUE(AtomicFile::link(dir.file("CYC.DAT"), dir.file("CYC.DAT.bak")).ok);
    EXPECT_EQ(filesIn(dir), (QStringList{"CYC.DAT", "CYC.DAT.bak"}));
    // A missing source has to fail before the existing backup is touched.
    EXPECT_FALSE(AtomicFile::link(dir.file("none"), dir.file("CYC.DAT.bak")).ok);
    EXPECT_EQ(dir.read("CYC.DAT.bak"), "register");
}

struct ReadCase {
    const char* name;
    RegularFile::Status status;
};

// The limit of 8 bytes is inclusive: "small" has exactly 8 and is read, "large" has 9 and is
// refused. A fifo with no writer would block a plain open for reading, and /dev/zero never ends,
// so a reader that did not check the kind first would hang here.
TEST(RegularFile, ReadsOnlyRegularFilesOfBoundedSizeAndNeverBlocks) {
    TestDirectory dir;
    dir.write("small", "12345678");
    dir.write("large", QByteArray(9, 'x'));
    QDir().mkdir(dir.file("folder"));
    ::mkfifo(QFile::encodeName(dir.file("fifo")).constData(), 0600);
    QFile::link("/dev/zero", dir.file("device"));
    dir.write("locked", "secret");
    ::chmod(QFile::encodeName(dir.file("locked")).constData(), 0);

    const ReadCase cases[] = {
        {"small", RegularFile::Status::Read},        {"large", RegularFile::Status::TooLarge},
        {"folder", RegularFile::Status::NotRegular}, {"fifo", RegularFile::Status::NotRegular},
        {"device", RegularFile::Status::NotRegular}, {"none", RegularFile::Status::Missing},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RegularFile::Contents contents = RegularFile::read(dir.file(c.name), 8);
        EXPECT_EQ(contents.status, c.status);
        // Contents come only with the status Read; every other status leaves the bytes empty.
        EXPECT_EQ(contents.bytes, c.status == RegularFile::Status::Read ? "12345678" : "");
    }
    // Root may read a file whatever its mode, so the unreadable case means something only for
    // other users.
    if (geteuid() != 0) {
        EXPECT_EQ(RegularFile::read(dir.file("locked"), 8).status, RegularFile::Status::Unreadable);
    }
}

} // namespace
