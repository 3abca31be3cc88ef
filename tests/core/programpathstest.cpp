// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/programpaths.h"

#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A program directory with its own user's base directories beside it.
class ProgramPathsTest : public ::testing::Test {
protected:
    // The base directories stay unset here; a test that needs them fills them in itself.
    void SetUp() override {
        QDir().mkpath(root.file("bin"));
        QDir().mkpath(root.file("home"));
        user.home = root.file("home");
    }
    QString program() const { return root.file("bin/"); }
    void put(const QString& name, const QByteArray& contents) const {
        root.write("bin/" + name, contents);
    }

    TestDirectory root;
    ProgramPaths::UserDirectories user;
};

// One start of the program per row: the files beside it and the user's base directories go in, the
// kind of layout and the two paths come out.
struct LayoutCase {
    const char* description;
    const char* filesInProgramDirectory; // ";"-separated
    const char* configHome;              // relative to the test root, "" for unset
    const char* dataHome;
    bool portable;
    const char* profile; // expected, relative to the test root
    const char* data;
};

// Either of the two files is enough, and it decides for both paths: with CYC.INI alone the
// register is still expected at bin/CYC.DAT, which does not exist yet. Other files, such as
// ENGLISH.DLL, do not count.
TEST_F(ProgramPathsTest, PortableOnlyWhenTheProgramDirectoryHoldsAFile) {
    const LayoutCase cases[] = {
        {"register beside the program", "CYC.DAT", "cfg", "dat", true, "bin/CYC.INI",
         "bin/CYC.DAT"},
        {"settings beside the program", "CYC.INI", "", "", true, "bin/CYC.INI", "bin/CYC.DAT"},
        {"neither: the user's places", "ENGLISH.DLL", "cfg", "dat", false, "cfg/cyclarin/CYC.INI",
         "dat/cyclarin/CYC.DAT"},
        {"unset: under home", "", "", "", false, "home/.config/cyclarin/CYC.INI",
         "home/.local/share/cyclarin/CYC.DAT"},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.description);
        // Emptied for each row, since a CYC.DAT left from the first one would make the later
        // layouts portable too.
        QDir(program()).removeRecursively();
        QDir().mkpath(program());
        for (const QString& name :
             QString(c.filesInProgramDirectory).split(';', Qt::SkipEmptyParts))
            put(name, "x");
        // An empty text in the table becomes a null QString, which stands for a base directory
        // that is not set.
        user.configHome = *c.configHome ? root.file(c.configHome) : QString();
        user.dataHome = *c.dataHome ? root.file(c.dataHome) : QString();

        const ProgramPaths paths = ProgramPaths::locate(program(), user);
        EXPECT_EQ(paths.portable, c.portable);
        EXPECT_EQ(paths.programDirectory, program());
        EXPECT_EQ(paths.profilePath, root.file(c.profile));
        EXPECT_EQ(paths.dataFilePath, root.file(c.data));
        // Nothing in this test makes cfg/cyclarin or dat/cyclarin, so locate itself has to have
        // created them by now.
        EXPECT_TRUE(QFileInfo(ProgramPaths::directoryOf(paths.dataFilePath)).isDir());
        EXPECT_TRUE(QFileInfo(ProgramPaths::directoryOf(paths.profilePath)).isDir());
    }
}

TEST_F(ProgramPathsTest, RelativeBaseDirectoriesAreIgnored) {
    // A relative path would change its meaning with the directory the program is started from. The
    // result has to be the same as with unset ones.
    user.configHome = "relative/config";
    user.dataHome = "relative/data";
    const ProgramPaths paths = ProgramPaths::locate(program(), user);
    EXPECT_EQ(paths.profilePath, root.file("home/.config/cyclarin/CYC.INI"));
    EXPECT_EQ(paths.dataFilePath, root.file("home/.local/share/cyclarin/CYC.DAT"));
}

TEST_F(ProgramPathsTest, ReadOnlyProgramDirectoryHandsItsFilesOverOnce) {
    // Both files have to be in place before the directory loses its write bits below.
    put("CYC.DAT", "Anna Berg;7;3;1961;\r\n");
    put("CYC.INI", "[Cyclarin]\nNumDays=40\n");
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    ::chmod(QFile::encodeName(program()).constData(), 0555);
    ::chmod(QFile::encodeName(user.home).constData(), 0777);

    // Declared outside the scope below, so that the results can be checked after it has ended.
    ProgramPaths first;
    ProgramPaths second;
    {
        // Mode bits do not hold back root, so both starts run inside this scope, where 0555 has to
        // count.
        OrdinaryUser ordinary;
        first = ProgramPaths::locate(program(), user);
        QFile changed(first.dataFilePath);
        ASSERT_TRUE(changed.open(QIODevice::WriteOnly)); // the user's register from then on
        changed.write("Ben;1;1;2000;\r\n");
        changed.close();
        second = ProgramPaths::locate(program(), user);
    }
    ::chmod(QFile::encodeName(program()).constData(), 0700);

    // A CYC.DAT beside the program gave a portable layout in the table above; without write access
    // to the directory it no longer does.
    EXPECT_FALSE(first.portable);
    EXPECT_EQ(first.dataFilePath, root.file("home/.local/share/cyclarin/CYC.DAT"));
    EXPECT_EQ(root.read("home/.config/cyclarin/CYC.INI"), "[Cyclarin]\nNumDays=40\n");
    EXPECT_EQ(second.dataFilePath, first.dataFilePath);
    // Ben is still there, so the second start did not copy the old register over the changed one.
    // The original beside the program keeps Anna.
    EXPECT_EQ(root.read("home/.local/share/cyclarin/CYC.DAT"), "Ben;1;1;2000;\r\n");
    EXPECT_EQ(root.read("bin/CYC.DAT"), "Anna Berg;7;3;1961;\r\n");
}

// The commands that only read find the files where the window would, but
// neither create the user's directories nor copy anything there.
TEST_F(ProgramPathsTest, ReadOnlyModeCreatesAndCopiesNothing) {
    put("CYC.DAT", "Anna Berg;7;3;1961;\r\n");
    ::chmod(QFile::encodeName(root.path()).constData(), 0755);
    ::chmod(QFile::encodeName(program()).constData(), 0555);
    ::chmod(QFile::encodeName(user.home).constData(), 0777);

    ProgramPaths beforeHandOver;
    ProgramPaths afterHandOver;
    {
        OrdinaryUser ordinary;
        beforeHandOver = ProgramPaths::locate(program(), user, ProgramPaths::Mode::ReadOnly);
        // These checks have to come before the next call, which creates the user's directories
        // itself.
        EXPECT_FALSE(QFileInfo::exists(root.file("home/.local")));
        EXPECT_FALSE(QFileInfo::exists(root.file("home/.config")));
        ProgramPaths::locate(program(), user); // the window's start hands the register over
        afterHandOver = ProgramPaths::locate(program(), user, ProgramPaths::Mode::ReadOnly);
    }
    ::chmod(QFile::encodeName(program()).constData(), 0700);

    // As long as the user has no register, the one beside the program is named. The profile has no
    // file there and gets the user's path at once. After the hand-over the user's register goes
    // before bin/CYC.DAT.
    EXPECT_EQ(beforeHandOver.dataFilePath, root.file("bin/CYC.DAT"));
    EXPECT_EQ(beforeHandOver.profilePath, root.file("home/.config/cyclarin/CYC.INI"));
    EXPECT_EQ(afterHandOver.dataFilePath, root.file("home/.local/share/cyclarin/CYC.DAT"));
}

} // namespace
