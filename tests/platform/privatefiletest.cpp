// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/privatefile.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using Place = PrivateFile::Place;

// Checks file creation in a directory that belongs to the user: the name chosen, the contents, the
// permission bits and the refusal of directories others could write to. The helpers read and set
// mode bits directly through the system, so the expectations do not rest on the class under test.
// OpenUmask must be in force before the first create for the mode checks to mean anything.
mode_t modeOf(const QString& path) {
    // Starts zeroed, so if lstat fails the result is 0 and a comparison with 0600 fails.
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100600 becomes 0600.
    return info.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode) {
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// Lets every bit of a requested mode through while it lives.
class OpenUmask {
public:
    OpenUmask() : previous_(::umask(0)) {}
    ~OpenUmask() { ::umask(previous_); }

private:
    mode_t previous_;
};

TEST(PrivateFile, InAnOwnDirectoryTakesTheNameOrTheNextFreeOneAndOnlyTheOwnerReads) {
    TestDirectory dir;
    // A umask such as 077 would turn a requested 0666 into 0600 and hide the difference.
    const OpenUmask open;
    const PrivateFile::Result first =
        PrivateFile::create(dir.path(), "R", "one", Place::OwnDirectory);
    ASSERT_TRUE(first.ok) << first.reason.toStdString();
    EXPECT_EQ(first.path, dir.file("R"));
    // A link under the next name is neither followed nor replaced.
    dir.write("victim", "mine");
    ASSERT_TRUE(QFile::link(dir.file("victim"), dir.file("R-2")));
    const PrivateFile::Result second =
        PrivateFile::create(dir.path(), "R", "two", Place::OwnDirectory);
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.path, dir.file("R-3"));
    EXPECT_EQ(dir.read("R"), "one");
    EXPECT_EQ(dir.read("R-3"), "two");
    EXPECT_EQ(dir.read("victim"), "mine");
    EXPECT_EQ(modeOf(dir.file("R")), 0600u);
    EXPECT_EQ(modeOf(dir.file("R-3")), 0600u);
}

TEST(PrivateFile, AnOwnDirectoryIsOneThatNobodyElseMayWrite) {
    TestDirectory dir;
    struct Case {
        const char* what;
        mode_t mode;
        bool own;
    };
    for (const Case& c :
         {Case{"private", 0700, true}, Case{"readable by all", 0755, true},
          Case{"group may write", 0770, false}, Case{"others may write", 0703, false},
          Case{"shared and sticky", 01777, false}}) {
        SCOPED_TRACE(c.what);
        const QString path = dir.file(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkdir(path));
        // Set separately because the umask also trims the mode a directory is made with: under
        // 022, 0770 would end as 0750.
        setMode(path, c.mode);
        EXPECT_EQ(PrivateFile::isOwnDirectory(path), c.own);
        const PrivateFile::Result made = PrivateFile::create(path, "R", "x", Place::OwnDirectory);
        EXPECT_EQ(made.ok, c.own);
        EXPECT_EQ(QDir(path).entryList(QDir::Files).size(), c.own ? 1 : 0);
    }
    EXPECT_FALSE(PrivateFile::create(dir.file("missing"), "R", "x", Place::OwnDirectory).ok);

    const QString foreign = dir.file("another user's");
    ASSERT_TRUE(QDir().mkdir(foreign));
    // Handing a directory to another user normally needs privileges, so these checks run only
    // where that succeeds.
    if (giveToOtherUser(foreign)) {
        EXPECT_FALSE(PrivateFile::isOwnDirectory(foreign));
        EXPECT_FALSE(PrivateFile::create(foreign, "R", "x", Place::OwnDirectory).ok);
    }
}

} // namespace
