// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsprofile.h"

#include "platform/files/profilestore.h"
#include "platform/files/userprofile.h"
#include "platform/window/windowposition.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks how settings are read from and written to a profile file, and what becomes of that file
// when it is odd, unreadable, huge or cannot be saved. SettingsProfile gives entries their types
// on top of a ProfileStore, which keeps changes in memory until a save, a close or a delayed save
// takes them to disk. The fixture covers the reading rules and round trips; the HostileSettings
// tests set up directories and stores of their own. The last of them turns to UserProfile, which
// finds its file through an environment variable.
class ProfileStoreTest : public ::testing::Test {
protected:
    // No file exists at this path yet. The store then starts without entries and can still be
    // written and saved, which the round trip test relies on.
    void SetUp() override { store.open(dir.file(QStringLiteral("CYC.INI"))); }
    // SetUp has already opened the path, so the store is opened a second time to take in the new
    // contents.
    void writeFile(const char* contents) {
        dir.write(QStringLiteral("CYC.INI"), contents);
        store.open(dir.file(QStringLiteral("CYC.INI")));
    }

    TestDirectory dir;
    ProfileStore store;
    // Initialised from the store and therefore declared after it. It stays bound to that store
    // when writeFile opens it again.
    SettingsProfile settings{store};
};

// Reading takes the number at the start of the text and ignores the rest: "12x" gives 12, " -3 "
// gives -3, and "abc" gives 0. The default is for a missing entry, not for a text that holds no
// number.
TEST_F(ProfileStoreTest, NumbersFollowTheStoredTextAndMissingEntriesGiveTheDefault) {
    writeFile("[Cyclarin]\nNumDays=45\nLDay4=\nLDay5=12x\nLDay6=abc\nLDay7= -3 \n");
    EXPECT_EQ(settings.readNumber(QStringLiteral("NumDays"), 31), 45);
    EXPECT_EQ(settings.readNumber(QStringLiteral("Missing"), 31), 31);
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay4"), 9), 0); // an empty text reads as 0
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay5"), 9), 12);
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay6"), 9), 0);
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay7"), 9), -3);
}

// A stored 2 reads as off, although it is not zero. A missing entry takes the default passed in:
// ShowIntuitional is on with 1, LegendVisible off with 0.
TEST_F(ProfileStoreTest, SwitchesAreOnOnlyForOne) {
    writeFile("[Cyclarin]\nShowPhysical=2\nShowEmotional=1\nInColor=0\n");
    EXPECT_FALSE(settings.readSwitch(ProfileKey::ShowPhysical, 1));
    EXPECT_TRUE(settings.readSwitch(ProfileKey::ShowEmotional, 1));
    EXPECT_FALSE(settings.readSwitch(ProfileKey::InColor, 1));
    EXPECT_TRUE(settings.readSwitch(ProfileKey::ShowIntuitional, 1));
    EXPECT_FALSE(settings.readSwitch(ProfileKey::LegendVisible, 0));
}

// Each switch has its own key: turning one off touches no other.
TEST_F(ProfileStoreTest, EachDisplaySwitchHasItsOwnKey) {
    using Member = bool DisplayOptions::*;
    const std::vector<std::pair<Member, QString>> switches = {
        {&DisplayOptions::showPhysical, ProfileKey::ShowPhysical},
        {&DisplayOptions::showEmotional, ProfileKey::ShowEmotional},
        {&DisplayOptions::showIntellectual, ProfileKey::ShowIntellectual},
        {&DisplayOptions::showIntuitional, ProfileKey::ShowIntuitional},
        {&DisplayOptions::inColor, ProfileKey::InColor},
    };
    for (const auto& [member, key] : switches) {
        // A default DisplayOptions has these five switches on, so clearing one member leaves "1"
        // to be stored for the other four.
        DisplayOptions options;
        options.*member = false;
        settings.writeDisplayOptions(options);
        // The stored texts are checked as well as the values read back: two keys swapped in both
        // writing and reading would cancel out in the round trip and show only here.
        for (const auto& [other, otherKey] : switches)
            EXPECT_EQ(settings.readText(otherKey, QString(), 8), other == member ? "0" : "1")
                << key.toStdString() << " off, " << otherKey.toStdString();
        const DisplayOptions read = settings.readDisplayOptions();
        for (const auto& [other, otherKey] : switches)
            EXPECT_EQ(read.*other, other != member) << otherKey.toStdString();
    }
}

// The names on the bands and the colour-blind safe colours are asked for; a profile of an
// older version has no keys for them.
TEST_F(ProfileStoreTest, NamesAndSafeColoursAreOffUnlessStored) {
    using Member = bool DisplayOptions::*;
    for (const auto& [member, key] :
         {std::pair<Member, QString>{&DisplayOptions::showNames, ProfileKey::ShowNames},
          std::pair<Member, QString>{&DisplayOptions::safeColours, ProfileKey::SafeColours}}) {
        // Each round starts from a file without either key, as the round before has stored one of
        // them.
        writeFile("[Cyclarin]\nShowPhysical=1\nInColor=1\n");
        EXPECT_FALSE(settings.readDisplayOptions().*member) << key.toStdString();
        DisplayOptions options;
        options.*member = true;
        settings.writeDisplayOptions(options);
        EXPECT_EQ(settings.readText(key, QString(), 8), "1");
        EXPECT_TRUE(settings.readDisplayOptions().*member);
        EXPECT_TRUE(settings.readDisplayOptions().inColor);
    }
}

TEST_F(ProfileStoreTest, TextsAndBlocksSurviveARoundTripThroughTheFile) {
    // Holds what a line-based format can trip over: a leading "@", as blocks have, a backslash,
    // quotes, a line feed followed by what looks like an entry, a semicolon and a letter outside
    // ASCII.
    const QString awkward = QStringLiteral("@Anna \\ Berg, \"x\"\nnext=line ; é");
    ASSERT_TRUE(settings.writeText(QStringLiteral("Name1"), awkward));
    WindowPosition position;
    position.x = 120;
    position.y = -40;
    position.cx = 640;
    position.cy = 480;
    ASSERT_TRUE(settings.writePosition(ProfileKey::MainPos, position));
    ASSERT_TRUE(settings.writeNumber(ProfileKey::NumDays, 90));
    // The second store below reads the file, not the memory of this one, so the changes have to be
    // on disk first.
    ASSERT_TRUE(store.save());

    ProfileStore reopened;
    reopened.open(dir.file(QStringLiteral("CYC.INI")));
    SettingsProfile again(reopened);
    EXPECT_EQ(again.readText(QStringLiteral("Name1"), QString(), 250), awkward);
    const auto back = again.readPosition(ProfileKey::MainPos);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->x, 120);
    EXPECT_EQ(back->y, -40);
    EXPECT_EQ(back->cx, 640);
    EXPECT_EQ(back->cy, 480);
    EXPECT_EQ(again.readNumber(ProfileKey::NumDays, 31), 90);
    // The section starts at the first byte, with no byte order mark and no blank line ahead of it.
    EXPECT_TRUE(dir.read(QStringLiteral("CYC.INI")).startsWith("[Cyclarin]\n"));
}

TEST_F(ProfileStoreTest, TextsAreCutToTheBufferAndBlocksMustHaveTheirSize) {
    writeFile("[Cyclarin]\nName1=abcdefgh\nMainPos=@Block(0102)\nLegendPos=text\n");
    // The size counts room for a closing zero, as a C buffer does: 4 leaves three characters of
    // "abcdefgh".
    EXPECT_EQ(settings.readText(QStringLiteral("Name1"), QString(), 4), QStringLiteral("abc"));
    // A block that is too short and a text that is no block both give no position at all, rather
    // than one filled in part.
    EXPECT_FALSE(settings.readPosition(ProfileKey::MainPos).has_value());
    EXPECT_FALSE(settings.readPosition(ProfileKey::LegendPos).has_value());
    EXPECT_EQ(settings.readText(ProfileKey::InterpretationFont, QString(), 255), QString());
}

// Hostile settings files: what the user gets from them and what stays on
// disk after the program saved.
TEST(HostileSettings, EachFileIsReadOrLeftAloneAndTheRestStillWorks) {
    enum class Kind { Text, Directory, Fifo, Huge };
    // Some rows show that a save also tidies the file: lone CRs become line feeds, and the byte
    // 0x81, read as ü, comes back as the UTF-8 bytes C3 BC. The junk has no [Cyclarin] section, so
    // one is added at the end after a blank line.
    const struct {
        const char* name;
        Kind kind;
        QByteArray contents;
        int numDays;       // what the program reads
        bool opened;       // read, so it may be saved over
        QByteArray onDisk; // after NumDays=50 was written and saved; empty: as it was
    } cases[] = {
        {"ordinary", Kind::Text, "[Cyclarin]\nNumDays=40\n", 40, true, "[Cyclarin]\nNumDays=50\n"},
        {"a key-less line stays as it stood", Kind::Text, "[Cyclarin]\n =x\nNumDays=40\n", 40, true,
         "[Cyclarin]\n =x\nNumDays=50\n"},
        {"lone CR line ends", Kind::Text, "[Cyclarin]\rNumDays=40\rLDay1=3\r", 40, true,
         "[Cyclarin]\nNumDays=50\nLDay1=3\n"},
        {"a raw control character in a name is written escaped", Kind::Text,
         "[Cyclarin]\nName1=Line\x0b\x1b\nNumDays=40\n", 40, true,
         "[Cyclarin]\nName1=Line\\u000b\\u001b\nNumDays=50\n"},
        {"not UTF-8", Kind::Text, "[Cyclarin]\nName1=M\x81ller\nNumDays=40\n", 40, true,
         "[Cyclarin]\nName1=M\xC3\xBCller\nNumDays=50\n"},
        {"binary junk, its NUL written escaped", Kind::Text, QByteArray("\0\xff[\x01=\n", 6), 31,
         true, "\\u0000\xC2\xA0[\\u0001=\n\n[Cyclarin]\nNumDays=50\n"},
        {"a directory", Kind::Directory, "", 31, false, ""},
        {"a FIFO nobody writes to", Kind::Fifo, "", 31, false, ""},
        {"beyond any sane size", Kind::Huge, "", 31, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDirectory dir;
        const QString path = dir.file(QStringLiteral("CYC.INI"));
        const QByteArray native = QFile::encodeName(path);
        switch (c.kind) {
        case Kind::Text:
            dir.write(QStringLiteral("CYC.INI"), c.contents);
            break;
        case Kind::Directory:
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CYC.INI")));
            break;
        case Kind::Fifo:
            ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
            break;
        case Kind::Huge: { // sparse: costs no disk
            QFile huge(path);
            ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
            // One byte above the limit is the smallest size that has to be refused.
            ASSERT_TRUE(huge.resize(ProfileStore::MaximumFileSize + 1));
            break;
        }
        }
        struct stat before {};
        ::lstat(native.constData(), &before);

        ProfileStore store;
        // Must return at once for the FIFO too, where an ordinary blocking open for reading would
        // wait for a writer.
        EXPECT_EQ(store.open(path), c.opened);
        EXPECT_EQ(store.isRefused(), !c.opened);
        SettingsProfile settings(store);
        EXPECT_EQ(settings.readNumber(ProfileKey::NumDays, 31), c.numDays);
        // The run goes on with what it writes, saved or not.
        settings.writeNumber(ProfileKey::NumDays, 50);
        EXPECT_EQ(settings.readNumber(ProfileKey::NumDays, 31), 50);
        // Saves the change where the file was opened. Where it was refused, the entry on disk has
        // to come through this call untouched, as the checks below establish.
        store.close();

        struct stat after {};
        ::lstat(native.constData(), &after);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        if (c.kind == Kind::Text && !c.onDisk.isEmpty()) {
            EXPECT_EQ(dir.read(QStringLiteral("CYC.INI")), c.onDisk);
        }
        if (!c.opened) {
            // A replacement by rename would bring another inode, so an equal number here shows
            // that the entry itself was left in place.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
        }
        // System makes the listing include the FIFO, and Hidden any dot file, so a temporary file
        // left behind by a save would show up.
        EXPECT_EQ(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("CYC.INI")});
    }
}

TEST(HostileSettings, AFailedSaveKeepsTheOldFileAndTheChangesForTheNextSave) {
    TestDirectory dir;
    dir.write(QStringLiteral("CYC.INI"), "[Cyclarin]\nNumDays=40\n");
    ProfileStore store;
    store.open(dir.file(QStringLiteral("CYC.INI")));
    store.writeText(ProfileKey::Application, ProfileKey::Name, QString(200, u'x'));
    {
        // The old file alone has 22 bytes, so the new contents with their 200 letters cannot fit
        // into 16. The limit ends with this scope, and the later save goes through.
        FileSizeLimit full(16); // the disk fills up
        EXPECT_FALSE(store.save());
    }
    EXPECT_EQ(dir.read(QStringLiteral("CYC.INI")), "[Cyclarin]\nNumDays=40\n");
    // The failed save must not drop the changes: the next call to save writes them without another
    // writeText.
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(dir.read(QStringLiteral("CYC.INI")).contains("Name=xxx"));
}

// Standard error into a pipe while it lives: a file would be cut short by
// the file size limit of a full disk.
class StandardErrorPipe {
public:
    StandardErrorPipe() {
        // What is still in the buffer was meant for the old standard error and has to go out
        // before the switch.
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        // Without blocking, a full pipe cannot hang the program that writes to it, and the reading
        // in take cannot wait for ever if another write end is still open.
        if (::pipe2(pipe_, O_CLOEXEC | O_NONBLOCK) == 0)
            ::dup2(pipe_[1], STDERR_FILENO);
    }
    ~StandardErrorPipe() {
        // Puts standard error back if the test has not done so. After an earlier take it returns
        // at once.
        take();
        ::close(pipe_[0]);
    }
    // A copy would restore and close the same descriptors a second time.
    StandardErrorPipe(const StandardErrorPipe&) = delete;
    StandardErrorPipe& operator=(const StandardErrorPipe&) = delete;

    // What was said; standard error is as before from now on.
    QByteArray take() {
        // saved_ also marks whether the redirection is still on. It is -1 after the first call,
        // and later calls return the text collected then.
        if (saved_ < 0)
            return said_;
        // The order matters: the flush sends buffered text into the pipe, then dup2 and the last
        // close remove both write ends held here, so that the loop below can reach the end of the
        // data.
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        ::close(pipe_[1]);
        saved_ = -1;
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(pipe_[0], buffer, sizeof buffer)) > 0)
            said_.append(buffer, got);
        return said_;
    }

private:
    int saved_ = -1;
    int pipe_[2] = {-1, -1};
    QByteArray said_;
};

// The disk fills up under a delayed save: the store tries again on its own
// while it is full, says so once, and saves as soon as there is room, with
// no further change to start it.
TEST(HostileSettings, AFailedDelayedSaveIsTriedAgainUntilThereIsRoom) {
    TestDirectory dir;
    dir.write(QStringLiteral("CYC.INI"), "[Cyclarin]\nNumDays=40\n");
    ProfileStore store;
    store.open(dir.file(QStringLiteral("CYC.INI")));
    store.setSaveDelay(10);
    store.setRetryWaits(10, 40);
    // Set up before the first attempt can fail, so that its message is caught.
    StandardErrorPipe told;
    {
        FileSizeLimit full(16);
        store.writeText(ProfileKey::Application, ProfileKey::Name, QString(200, u'x'));
        // The count includes failed attempts, since none can succeed under the limit. Four of them
        // after a single change mean that the store has tried again by itself. The wait keeps the
        // event loop running meanwhile.
        EXPECT_TRUE(QTest::qWaitFor([&] { return store.fileWrites() >= 4; }, 10000));
        EXPECT_TRUE(store.saveScheduled());
        EXPECT_EQ(dir.read(QStringLiteral("CYC.INI")), "[Cyclarin]\nNumDays=40\n");
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !store.saveScheduled(); }, 10000));
    const QByteArray said = told.take();
    // At least four attempts have failed by now, yet the message may appear once only.
    EXPECT_EQ(said.count("could not be saved"), 1) << said.constData();
    EXPECT_TRUE(dir.read(QStringLiteral("CYC.INI")).contains("Name=xxx"));
    EXPECT_FALSE(store.hasUnsavedChanges());
    // After the successful save the store has to come to rest: the count must not move while the
    // event loop runs on.
    const int writes = store.fileWrites();
    QTest::qWait(100);
    EXPECT_EQ(store.fileWrites(), writes);
    store.close();
}

// A hand-edited profile of 50 000 sections: a run's reads and its writes
// at the end cost one read and one write of the file.
TEST(HostileSettings, AHugeHandEditedProfileIsReadOnceAndWrittenOnce) {
    TestDirectory dir;
    QByteArray file = "[Cyclarin]\nNumDays=40\n";
    for (int k = 0; k < 50000; ++k)
        file += "[Hand" + QByteArray::number(k) + "]\nKey=value\n";
    dir.write(QStringLiteral("CYC.INI"), file);

    ProfileStore store;
    store.open(dir.file(QStringLiteral("CYC.INI")));
    SettingsProfile settings(store);
    // The second round overwrites the values of the first, and each read must already give the
    // value just written. LDay1 goes from 1 to 2 this way, which is what the file holds in the
    // end.
    for (int round = 0; round < 2; ++round)
        for (int k = 1; k <= 9; ++k) {
            settings.writeNumber(ProfileKey::forSlot(ProfileKey::LDay, k), k + round);
            EXPECT_EQ(settings.readNumber(ProfileKey::forSlot(ProfileKey::LDay, k), 0), k + round);
        }
    store.writeText(QStringLiteral("Hand49999"), QStringLiteral("Key"), QStringLiteral("mine"));
    store.close();
    // Nineteen changes, eighteen to the days and one to the last section, end in a single write at
    // the close.
    EXPECT_EQ(store.fileWrites(), 1);

    const QByteArray saved = dir.read(QStringLiteral("CYC.INI"));
    // New keys go to the end of their own section, ahead of [Hand0], and not to the end of the
    // file.
    EXPECT_TRUE(saved.startsWith("[Cyclarin]\nNumDays=40\nLDay1=2\n"));
    EXPECT_TRUE(saved.endsWith("[Hand49999]\nKey=mine\n"));
    // The nine lines are LDay1 to LDay9. The second round and the change in Hand49999 replace
    // values in lines that are already there.
    EXPECT_EQ(saved.count('\n'), file.count('\n') + 9);
}

TEST(HostileSettings, AUserProfileIsReadAgainOnlyWhenItChangedAndNeverWhenItIsAFifo) {
    TestDirectory dir;
    const QString path = dir.file(QStringLiteral("user.ini"));
    // The variable belongs to the whole process, so it is removed again at the end of the test.
    qputenv(UserProfile::OverrideVariable, QFile::encodeName(path));
    dir.write(QStringLiteral("user.ini"), "[PM_National]\niCountry=49\n");
    // The counter runs on across tests, so the checks below compare with its value at this point.
    const int before = UserProfile::overrideFileReads();
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(UserProfile::readNumber(UserProfileKey::Country, 0), 49);
    EXPECT_EQ(UserProfile::readNumber(UserProfileKey::LogoDisplayTime, 5000), 5000);
    // Twenty-one settings were asked for, one of them missing from the file, and the file was read
    // once.
    EXPECT_EQ(UserProfile::overrideFileReads(), before + 1);

    dir.write(QStringLiteral("user.ini"), "[PM_National]\niCountry=31\nsDate=-\n");
    // The changed file is noticed by the next read itself; nothing tells UserProfile about it.
    EXPECT_EQ(UserProfile::readNumber(UserProfileKey::Country, 0), 31);
    EXPECT_EQ(UserProfile::readText(UserProfileKey::DateSeparator, QStringLiteral("/"), 2),
              QStringLiteral("-"));
    EXPECT_EQ(UserProfile::overrideFileReads(), before + 2);

    QFile::remove(path);
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(UserProfile::readNumber(UserProfileKey::LogoDisplayTime, 5000), 5000);
    // With a FIFO in place of the file the separator comes from the locale, not from the "/"
    // passed as default, whereas the number above falls back on its default.
    EXPECT_EQ(UserProfile::readText(UserProfileKey::DateSeparator, QStringLiteral("/"), 2),
              UserProfile::localeDateSeparator());
    qunsetenv(UserProfile::OverrideVariable);
}

} // namespace
