// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/registerfile.h"

#include "people/personlist.h"
#include "people/registermessages.h"
#include "people/registerwriter.h"
#include "platform/dialog/messagebox.h"
#include "teststate.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks how a register file is split into fields, loaded, saved, backed up and, when a save
// fails, rescued, using real files in temporary directories. In the save tests load() fixes the
// path, a change marks the list as unsaved, and save() without a path writes back to where the
// list came from. Directory listings are compared as well as contents, so leftover files show. The
// message box responder and the environment belong to the whole process, so Boxes and
// ScopedVariable put them back when they are destroyed.
const QString DataFile = QStringLiteral("CYC.DAT");
// Two lines in the form that save() writes. A load and a save would reverse them, so a file still
// equal to this text has not been rewritten from a list.
const QByteArray Register = "Anna Berg;7;3;1961;\r\nBen Kurz;24;12;1999;\r\n";

// Hidden and System are needed to see names that begin with a dot, FIFOs and broken links, which a
// plain listing leaves out. Sorting by name lets two listings be compared directly.
QStringList entries(const TestDirectory& dir) {
    return QDir(dir.path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                   QDir::Name);
}

// Records what the user is told.
class Boxes {
public:
    // The responder answers each box with OK, so no test waits for a user. It holds a pointer to
    // this object, so the object must stay where it is until the destructor takes the responder
    // away.
    Boxes() {
        TestState::reset();
        MessageBox::setResponder([this](const MessageBoxRequest& request) {
            shown.push_back(request.text);
            return MBID_OK;
        });
    }
    ~Boxes() { MessageBox::setResponder(nullptr); }
    std::vector<QString> shown;
};

// One kind of file in the register's place and what must follow from it: the status of the load,
// the number of records, the message and the fate of the file. make() builds it in an empty
// directory.
struct HostileCase {
    const char* description;
    std::function<void(const TestDirectory&)> make;
    RegularFile::Status status;
    int records;
    const char* told; // a piece of the box at start, "" for none
    bool replaced;    // whether a save after a change replaces CYC.DAT
};

// A line cut into its fields the same way as bytes from the file and as a text from the
// command line.
TEST(RegisterLine, SplitsAtTheFirstThreeSeparators) {
    struct Case {
        const char* line;
        int separators;
        const char *name, *day, *month, *year;
    };
    // The text after the last separator used goes to the year, and the fields between stay empty:
    // "Anna;1961" has a name and a year but no day or month. From the fourth separator on,
    // semicolons are part of the year, as in "1961;x;y".
    for (const Case& c : {
             Case{"Anna;7;3;1961;", 3, "Anna", "7", "3", "1961;"},
             Case{"Anna;7;3;1961;x;y", 3, "Anna", "7", "3", "1961;x;y"},
             Case{"Anna; 7 ;;", 3, "Anna", " 7 ", "", ""},
             Case{"Anna;7;1961", 2, "Anna", "7", "", "1961"},
             Case{"Anna;1961", 1, "Anna", "", "", "1961"},
             Case{"1961", 0, "", "", "", "1961"},
             Case{"", 0, "", "", "", ""},
         }) {
        SCOPED_TRACE(c.line);
        // Blanks and a trailing semicolon come back untouched, since split() only cuts and leaves
        // reading the numbers to others.
        const auto bytes = RegisterFile::split(QByteArrayView(c.line));
        EXPECT_EQ(bytes.separators, c.separators);
        EXPECT_EQ(bytes.name, c.name);
        EXPECT_EQ(bytes.day, c.day);
        EXPECT_EQ(bytes.month, c.month);
        EXPECT_EQ(bytes.year, c.year);

        // QStringView owns no characters, so the text needs a name of its own to outlive the view
        // and the checks on its fields.
        const QString text = QString::fromUtf8(c.line);
        const auto chars = RegisterFile::split(QStringView(text));
        EXPECT_EQ(chars.separators, c.separators);
        EXPECT_EQ(chars.name, QLatin1String(c.name));
        EXPECT_EQ(chars.day, QLatin1String(c.day));
        EXPECT_EQ(chars.month, QLatin1String(c.month));
        EXPECT_EQ(chars.year, QLatin1String(c.year));
    }
}

TEST(HostileRegister, EachFileIsReadOrLeftAloneAndTheUserIsTold) {
    // In the case with the NUL byte the size 7 is passed explicitly, because a length taken from
    // the literal would end at its first byte. That line has two separators and no text after
    // them, yet it counts as a record.
    const HostileCase cases[] = {
        {"a FIFO does not block the load",
         [](const TestDirectory& d) {
             ::mkfifo(QFile::encodeName(d.file(DataFile)).constData(), 0600);
         },
         RegularFile::Status::NotRegular, 0, "is not a regular file", false},
        {"a directory", [](const TestDirectory& d) { QDir().mkdir(d.file(DataFile)); },
         RegularFile::Status::NotRegular, 0, "is not a regular file", false},
        {"a device", [](const TestDirectory& d) { QFile::link("/dev/zero", d.file(DataFile)); },
         RegularFile::Status::NotRegular, 0, "is not a regular file", false},
        {"beyond 64 MiB",
         [](const TestDirectory& d) {
             QFile file(d.file(DataFile));
             file.open(QIODevice::WriteOnly);
             // Valid lines at the front, with 0 records expected, show that a file over the limit
             // is refused as a whole and not read up to it.
             file.write(Register);
             // One byte more than 64 MiB, the smallest size that must be refused.
             file.resize(64LL * 1024 * 1024 + 1); // sparse: costs no disk
         },
         RegularFile::Status::TooLarge, 0, "larger than 64 MiB", false},
        {"NUL bytes and garbage load as records",
         [](const TestDirectory& d) { d.write(DataFile, QByteArray("\0\xff;\x01;\r\n", 7)); },
         RegularFile::Status::Read, 1, "", true},
        {"a link to a register is followed",
         [](const TestDirectory& d) {
             d.write("elsewhere.dat", Register);
             QFile::link(d.file("elsewhere.dat"), d.file(DataFile));
         },
         RegularFile::Status::Read, 2, "", true},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.description);
        TestDirectory dir;
        c.make(dir);
        // Taken after make() and before the load, so it holds the prepared entry alone. A failed
        // save must leave exactly this listing, with no backup and no temporary file.
        const QStringList before = entries(dir);
        Boxes boxes;

        PersonList list;
        EXPECT_EQ(list.load(dir.file(DataFile)), c.status);
        EXPECT_EQ(list.count(), c.records);
        // Says why the file was refused, or nothing if it was read. Running it before the save
        // matters: the later report stays silent only because this one has spoken.
        RegisterMessages::reportLoad(TestState::texts(), list, nullptr);
        if (*c.told) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_TRUE(boxes.shown[0].contains(c.told)) << boxes.shown[0].toStdString();
            EXPECT_TRUE(boxes.shown[0].contains(dir.file(DataFile)));
        } else {
            EXPECT_TRUE(boxes.shown.empty());
        }

        list.add("New", {1, 1, 2000});
        // Goes to the path given to load(). After a refused load it has to fail, or the new record
        // alone would take the place of a file whose contents were never read.
        const SaveResult saved = list.save();
        EXPECT_EQ(saved.ok, c.replaced);
        EXPECT_EQ(list.hasUnsavedChanges(), !c.replaced); // kept in memory for the next try
        RegisterMessages::reportNotSaved(TestState::texts(), list, saved, nullptr);
        EXPECT_EQ(boxes.shown.size(), *c.told ? 1u : 0u); // told once, not again
        if (c.replaced) {
            PersonList again;
            again.load(dir.file(DataFile));
            // The records loaded before and the new one: 2 for the garbage file, 3 for the link.
            EXPECT_EQ(again.count(), c.records + 1);
        } else {
            EXPECT_EQ(entries(dir), before);
        }
    }
}

TEST(HostileRegister, RefusedFileMovedAwayTakesTheNextSave) {
    TestDirectory dir;
    QDir().mkdir(dir.file(DataFile));
    PersonList list;
    list.load(dir.file(DataFile));
    list.add("New", {1, 1, 2000});
    EXPECT_FALSE(list.save().ok);

    // rmdir() removes only an empty directory, so the failed save can't have put anything inside
    // it. The next save looks at the path afresh instead of holding on to the refusal from the
    // load.
    QDir().rmdir(dir.file(DataFile));
    EXPECT_TRUE(list.save().ok);
    EXPECT_EQ(dir.read(DataFile), "New;1;1;2000;\r\n");
    EXPECT_FALSE(list.hasUnsavedChanges());
}

TEST(RegisterBackup, KeepsTheRegisterAsItWasAtStart) {
    TestDirectory dir;
    dir.write(DataFile, Register);
    PersonList list;
    list.load(dir.file(DataFile));

    // The list is Ben Kurz, Anna Berg after the load. The first save writes Ben Kurz alone and the
    // second puts Cleo before him, so a backup renewed by the second save would lack Anna Berg.
    list.remove(*list.find("Anna Berg"));
    ASSERT_TRUE(list.save().ok);
    list.add("Cleo", {2, 2, 2002});
    ASSERT_TRUE(list.save().ok);
    EXPECT_EQ(dir.read("CYC.DAT.bak"), Register);
    EXPECT_EQ(dir.read(DataFile), "Cleo;2;2;2002;\r\nBen Kurz;24;12;1999;\r\n");
    EXPECT_EQ(entries(dir), (QStringList{"CYC.DAT", "CYC.DAT.bak"}));

    // A run killed after keeping its backup but before its save left two names for one file.
    TestDirectory killed;
    killed.write(DataFile, Register);
    // Both names now lead to the same data, so writing into the register in place would change the
    // backup too. The save must put a new file under the register's name for the backup to stay
    // equal to Register.
    ASSERT_EQ(::link(QFile::encodeName(killed.file(DataFile)).constData(),
                     QFile::encodeName(killed.file("CYC.DAT.bak")).constData()),
              0);
    PersonList next;
    next.load(killed.file(DataFile));
    ASSERT_TRUE(next.save().ok);
    EXPECT_EQ(killed.read("CYC.DAT.bak"), Register);
    EXPECT_EQ(entries(killed), (QStringList{"CYC.DAT", "CYC.DAT.bak"}));

    // Nothing at start: no backup, and an old one stays as it was.
    TestDirectory fresh;
    fresh.write("CYC.DAT.bak", "older");
    PersonList empty;
    empty.load(fresh.file(DataFile));
    empty.add("Dora", {3, 3, 2003});
    ASSERT_TRUE(empty.save().ok);
    EXPECT_EQ(fresh.read("CYC.DAT.bak"), "older");
}

// A run that changes nothing still saves at its end, and keeps the backup of
// the last run that changed the register; a change later in the run keeps the
// register as the run found it.
TEST(RegisterBackup, ARunThatChangesNothingKeepsTheLastChangingRunsBackup) {
    TestDirectory dir;
    dir.write(DataFile, Register);
    dir.write("CYC.DAT.bak", "before the last change");
    PersonList list;
    list.load(dir.file(DataFile));
    // Two saves without a change, since neither the first nor a repeated one may touch the backup.
    ASSERT_TRUE(list.save().ok);
    ASSERT_TRUE(list.save().ok);
    EXPECT_EQ(dir.read("CYC.DAT.bak"), "before the last change");

    list.add("Cleo", {2, 2, 2002});
    ASSERT_TRUE(list.save().ok);
    // Those saves wrote Ben Kurz before Anna Berg, so the backup is checked by its records, which
    // holds for either order of lines.
    PersonList backup;
    backup.load(dir.file("CYC.DAT.bak"));
    EXPECT_EQ(backup.count(), 2);
    EXPECT_NE(backup.find("Anna Berg"), nullptr);
    EXPECT_EQ(backup.find("Cleo"), nullptr);
    EXPECT_EQ(entries(dir), (QStringList{"CYC.DAT", "CYC.DAT.bak"}));
}

// A run killed while it wrote left temporary files of the register and of its backup (an
// earlier version named its backup's ".bak.new"); the first save of the next run clears them.
TEST(RegisterBackup, FirstSaveClearsWhatKilledWritesLeft) {
    TestDirectory dir;
    dir.write(DataFile, Register);
    for (const char* leftover :
         {".CYC.DAT.cyclarin-k1", ".CYC.DAT.bak.cyclarin-k2", "CYC.DAT.bak.new", "CYC.DAT.tmp-k3"})
        dir.write(leftover, "left by a kill");
    PersonList list;
    list.load(dir.file(DataFile));
    list.add("Cleo", {2, 2, 2002});
    ASSERT_TRUE(list.save().ok);
    // entries() lists hidden files too, so this also proves that the two leftovers beginning with
    // a dot are gone.
    EXPECT_EQ(entries(dir), (QStringList{"CYC.DAT", "CYC.DAT.bak"}));
    EXPECT_EQ(dir.read("CYC.DAT.bak"), Register);
}

TEST(RegisterRescue, FailedEndSaveWithChangesGoesToARescueFileBeside) {
    TestDirectory dir;
    // A directory under the register's name makes every save in this test fail.
    QDir().mkdir(dir.file(DataFile));
    PersonList list;
    list.load(dir.file(DataFile));
    RegisterWriter writer;

    // start() begins the save and wait() hands over its result. The list is changed again only
    // after wait(), and the same writer then serves for the second save.
    writer.start(list, dir.file(DataFile));
    SaveResult result = writer.wait();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.rescuePath.isEmpty()); // nothing the user entered is missing

    // The list now holds something that is nowhere on disk, which is what makes the second failed
    // save write a rescue file.
    list.add("Eva", {4, 4, 2004});
    writer.start(list, dir.file(DataFile));
    result = writer.wait();
    EXPECT_FALSE(result.ok);
    ASSERT_FALSE(result.rescuePath.isEmpty());
    EXPECT_TRUE(QFileInfo(result.rescuePath).fileName().startsWith("CYC.DAT.unsaved-"));
    EXPECT_EQ(QFileInfo(result.rescuePath).absolutePath(),
              QFileInfo(dir.path()).absoluteFilePath());
    QFile rescued(result.rescuePath);
    ASSERT_TRUE(rescued.open(QIODevice::ReadOnly));
    EXPECT_EQ(rescued.readAll(), "Eva;4;4;2004;\r\n");
    // The rescue goes to a name of its own and leaves whatever blocks the register's name in
    // place.
    EXPECT_TRUE(QFileInfo(dir.file(DataFile)).isDir());

    Boxes boxes;
    // The same failed result gives no box with false as the last argument and one box with true.
    RegisterMessages::reportEnd(TestState::texts(), list, result, false);
    EXPECT_TRUE(boxes.shown.empty());
    RegisterMessages::reportEnd(TestState::texts(), list, result, true);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_TRUE(boxes.shown[0].contains(result.rescuePath));
    // Said once: the reason was doubled in the box before.
    EXPECT_EQ(boxes.shown[0].count("could not be saved"), 1);
}

} // namespace

namespace {

// Sets an environment variable while it lives.
class ScopedVariable {
public:
    // The old value is read in the initializers, before the body sets the new one. qgetenv() gives
    // an empty array both for an unset and for an empty variable, so had_ is needed to tell them
    // apart at the end.
    ScopedVariable(const char* name, const QString& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        set(value);
    }
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // Can be called repeatedly: old_ stays as it was at construction, so the destructor still
    // restores the first value.
    void set(const QString& value) const { qputenv(name_, QFile::encodeName(value)); }
    void unset() const { qunsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name_;
    bool had_;
    QByteArray old_;
};

// lstat() doesn't follow links, so a link in the place of a file shows its own mode and not its
// target's. The mask drops the file type and keeps the permission, set-id and sticky bits. If the
// call fails the result is 0, which matches none of the expected modes.
mode_t modeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

void makeDirectory(const QString& path, mode_t mode) {
    // The mode is set by a separate chmod because the umask cuts the mode of a new directory: with
    // 022, 0777 would become 0755. An existing directory gets the new mode as well.
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// The places of a user whose register lies in a directory that others may write.
struct RescuePlaces {
    RescuePlaces()
        : home("HOME", dir.file("home")), state("XDG_STATE_HOME", dir.file("state")),
          temporary("TMPDIR", dir.file("tmp")) {
        makeDirectory(dir.file("home"), 0700);
        makeDirectory(dir.file("tmp"), 01777);
        makeDirectory(dir.file("data"), 0777);
        // There is no file here yet, so the list stays empty but now has a path in a directory
        // open to all. The record added next is the unsaved change to be rescued.
        list.load(dir.file("data/CYC.DAT"));
        list.add("Eva", {4, 4, 2004});
    }
    // Where the rescue went, checked to hold the records and to be mode 0600.
    QString rescue() {
        const QString path = list.rescue();
        // Passed on as an empty path, so that the caller's own check fails instead of the file
        // checks below.
        if (path.isEmpty())
            return {};
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "Eva;4;4;2004;\r\n");
        EXPECT_EQ(modeOf(path), 0600u);
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith("CYC.DAT.unsaved-"));
        return path;
    }
    // Writes a new rescue file at each call, so the answer reflects the permissions and variables
    // of that moment.
    QString rescueDirectory() { return QFileInfo(rescue()).absolutePath(); }

    // Must stay the first member: the variables take their values from it while they are being
    // built, and as members go in reverse order the environment is restored before the directory
    // goes.
    TestDirectory dir;
    ScopedVariable home;
    ScopedVariable state;
    ScopedVariable temporary;
    PersonList list;
};

TEST(RegisterRescue, GoesOnlyWhereNoOtherUserMayWrite) {
    RescuePlaces places;
    const TestDirectory& dir = places.dir;
    // Beside the register when nobody else may write there.
    ::chmod(QFile::encodeName(dir.file("data")).constData(), 0755);
    // Mode 0755 lets others read but not write, which is enough for the place beside the register.
    // From the next step on it is 0777 and ruled out, and each later step rules out one more
    // place.
    EXPECT_EQ(places.rescueDirectory(), dir.file("data"));
    ::chmod(QFile::encodeName(dir.file("data")).constData(), 0777);

    // Else the state directory, made for it and private.
    EXPECT_EQ(places.rescueDirectory(), dir.file("state/cyclarin"));
    EXPECT_EQ(modeOf(dir.file("state/cyclarin")), 0700u);
    // Without XDG_STATE_HOME its standard default applies, .local/state under the home directory.
    places.state.unset();
    EXPECT_EQ(places.rescueDirectory(), dir.file("home/.local/state/cyclarin"));

    // Else the home directory.
    dir.write("no directory", "");
    // The variable now names a plain file, in which no directory can be made, so the state
    // directory drops out and the home directory, still 0700, is next.
    places.state.set(dir.file("no directory"));
    EXPECT_EQ(places.rescueDirectory(), dir.file("home"));

    // Only then the temporary directory, under a name that nobody can guess.
    ::chmod(QFile::encodeName(dir.file("home")).constData(), 0777);
    // Two rescues in quick succession can share a time stamp, so the names must differ by the part
    // after it.
    const QString first = places.rescue();
    const QString second = places.rescue();
    EXPECT_EQ(QFileInfo(first).absolutePath(), dir.file("tmp"));
    EXPECT_NE(first, second);
    // The literal only supplies a length: 16 characters for the beginning, 15 for the date and
    // time and 1 for the hyphen make 32. With at least 8 more the name has 40 or more.
    EXPECT_GE(QFileInfo(first).fileName().size(),
              QStringLiteral("CYC.DAT.unsaved-yyyyMMdd-HHmmss-").size() + 8);
}

// Another user puts links to our files, or files, under the names that the rescue would
// take in the shared temporary directory in the coming seconds.
TEST(RegisterRescue, PlantedLinksAndFilesInTheTemporaryDirectoryNeitherRedirectNorBlockIt) {
    RescuePlaces places;
    const TestDirectory& dir = places.dir;
    ::chmod(QFile::encodeName(dir.file("home")).constData(), 0777);
    dir.write("no directory", "");
    // Rules out the state directory as the chmod did the home directory, so that TMPDIR is the
    // only place left.
    places.state.set(dir.file("no directory"));
    dir.write("victim", "export PATH=/usr/bin\n");
    makeDirectory(dir.file("tmp2"), 01777);
    const QDateTime now = QDateTime::currentDateTime();
    // Covers the current second and the four after it, so that the rescues below meet a taken time
    // stamp even if the setup takes a moment. tmp gets links to the victim file, tmp2 gets empty
    // files.
    for (int second = 0; second < 5; ++second) {
        const QString name =
            "CYC.DAT.unsaved-" + now.addSecs(second).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        const QString link = dir.file("tmp/" + name);
        const QString file = dir.file("tmp2/" + name);
        ASSERT_TRUE(QFile::link(dir.file("victim"), link));
        dir.write("tmp2/" + name, "");
        // Changing the owner needs root. As the test's own files these entries would not stand for
        // another user's, so the test is skipped instead of passing without meaning.
        if (!giveToOtherUser(link) || !giveToOtherUser(file))
            GTEST_SKIP() << "files of another user need root";
    }
    for (const char* shared : {"tmp", "tmp2"}) {
        SCOPED_TRACE(shared);
        // The first round has links in the way, the second files; the variable is read anew at
        // each rescue.
        places.temporary.set(dir.file(QLatin1String(shared)));
        const QString rescued = places.rescue();
        ASSERT_FALSE(rescued.isEmpty());
        EXPECT_EQ(QFileInfo(rescued).absolutePath(), dir.file(QLatin1String(shared)));
        EXPECT_EQ(QFileInfo(rescued).ownerId(), ::geteuid());
    }
    // A rescue written through one of the links would have replaced this text.
    EXPECT_EQ(dir.read("victim"), "export PATH=/usr/bin\n");
    for (const QString& name : QDir(dir.file("tmp2")).entryList(QDir::Files)) {
        // The new rescue file lies among the planted ones and belongs to this user, so it is
        // passed over. The others must still be empty, which shows that no record went into a file
        // that another user owns.
        if (QFileInfo(dir.file("tmp2/" + name)).ownerId() != ::geteuid()) {
            EXPECT_EQ(QFileInfo(dir.file("tmp2/" + name)).size(), 0);
        }
    }
}

} // namespace
