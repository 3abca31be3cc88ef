// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/atomicfile.h"

#include "platform/regularfile.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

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
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(filesIn(dir), QStringList{"CYC.DAT"});

    ASSERT_TRUE(AtomicFile::write(dir.file("NEW.DAT"), "").ok);
    EXPECT_TRUE(QFile::exists(dir.file("NEW.DAT")));
}

TEST(AtomicFile, ClearsWhatAKilledWriteOfTheSameFileLeft) {
    TestDirectory dir;
    dir.write("CYC.DAT", "old\r\n");
    dir.write("CYC.DAT.tmp-1x2y3z", "half");
    dir.write("CYC.INI.tmp-4u5v", "another file's");
    dir.write("CYC.DATA", "not ours");

    ASSERT_TRUE(AtomicFile::write(dir.file("CYC.DAT"), "new\r\n").ok);
    EXPECT_EQ(filesIn(dir), (QStringList{"CYC.DAT", "CYC.DATA", "CYC.INI.tmp-4u5v"}));
}

TEST(AtomicFile, WriteCutShortLeavesTheOldFileAndNoTemporaryFile) {
    TestDirectory dir;
    dir.write("CYC.DAT", "old\r\n");
    AtomicFile::Result result;
    {
        FileSizeLimit limit(64);
        result = AtomicFile::write(dir.file("CYC.DAT"), QByteArray(4096, 'x'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(dir.read("CYC.DAT"), "old\r\n");
    EXPECT_EQ(filesIn(dir), QStringList{"CYC.DAT"});
}

TEST(AtomicFile, FollowsALinkAndNeverReplacesWhatIsNotARegularFile) {
    TestDirectory dir;
    dir.write("real.dat", "old");
    ASSERT_TRUE(QFile::link(dir.file("real.dat"), dir.file("CYC.DAT")));
    ASSERT_TRUE(AtomicFile::write(dir.file("CYC.DAT"), "new").ok);
    EXPECT_EQ(dir.read("real.dat"), "new");
    EXPECT_TRUE(QFileInfo(dir.file("CYC.DAT")).isSymLink());

    ASSERT_TRUE(QDir().mkdir(dir.file("folder")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.file("nowhere"), dir.file("dangling")));
    for (const char* name : {"folder", "fifo", "dangling"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(AtomicFile::write(dir.file(name), "x").ok);
    }
    EXPECT_TRUE(QFileInfo(dir.file("folder")).isDir());
    EXPECT_FALSE(QFile::exists(dir.file("nowhere")));
    EXPECT_FALSE(AtomicFile::write(dir.file("missing/CYC.DAT"), "x").ok);
}

struct ReadCase {
    const char* name;
    RegularFile::Status status;
};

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
        EXPECT_EQ(contents.bytes, c.status == RegularFile::Status::Read ? "12345678" : "");
    }
    if (geteuid() != 0) {
        EXPECT_EQ(RegularFile::read(dir.file("locked"), 8).status, RegularFile::Status::Unreadable);
    }
}

} // namespace
