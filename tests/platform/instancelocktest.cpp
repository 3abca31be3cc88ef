// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/instancelock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Points the temporary, cache and runtime directory variables into a throwaway tree, prepares good
// and bad places there, and checks where InstanceLock puts its file and what acquire reports. The
// environment is the state these tests share with the lock, so it is set up before each lock is
// constructed and restored after each test. Refused places are examined afterwards to see that
// their permissions were left alone. Paths go through QFile::encodeName before they reach system
// calls or the environment.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// Uses lstat so that a symbolic link reports its own mode and not that of its target. The
// structure starts zeroed, so a path that does not exist gives 0.
unsigned modeOf(const QString& path) {
    struct stat info {};
    ::lstat(native(path).constData(), &info);
    return info.st_mode & 07777;
}

// Where the lock goes when the runtime directory cannot be trusted, and
// what is left of the places it refused.
class InstanceLockPlaces : public ::testing::Test {
public:
    void SetUp() override {
        // Saved in the order of Variables, since TearDown pairs the two lists by index.
        for (const char* name : Variables)
            saved.push_back(qgetenv(name));
        QDir(root.path()).mkdir(QStringLiteral("tmp"));
        QDir(root.path()).mkdir(QStringLiteral("cache"));
        qputenv("TMPDIR", native(path("tmp")));
        qputenv("XDG_CACHE_HOME", native(path("cache")));
        // With no runtime directory the temporary one is the first place to be tried, unless a
        // test sets the variable itself.
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void TearDown() override {
        // A null value means the variable was not set at all. It is removed again then, because an
        // empty variable is not the same as an absent one.
        for (size_t k = 0; k < saved.size(); ++k)
            if (saved[k].isNull())
                qunsetenv(Variables[k]);
            else
                qputenv(Variables[k], saved[k]);
    }
    QString path(const QString& relative) const { return root.filePath(relative); }
    QString temporaryLockDirectory() const {
        return path(QStringLiteral("tmp/cyclarin-%1").arg(::geteuid()));
    }
    QString cacheLockDirectory() const { return path(QStringLiteral("cache/cyclarin-runtime")); }

    static constexpr const char* Variables[] = {"TMPDIR", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"};
    std::vector<QByteArray> saved;
    QTemporaryDir root;
};

TEST_F(InstanceLockPlaces, OnlyADirectoryOfThisUserThatOthersCannotEnterIsUsed) {
    const struct {
        const char* name;
        std::function<void(InstanceLockPlaces&)> prepare;
        // A member pointer, because the path depends on the temporary root of the running fixture.
        // It is called with this in the loop.
        QString (InstanceLockPlaces::*expected)() const;
        unsigned leftMode; // of the temporary-directory place, 0 when none
    } cases[] = {
        {"missing: created private", [](InstanceLockPlaces&) {},
         &InstanceLockPlaces::temporaryLockDirectory, 0700},
        {"open to everyone: refused and left so",
         [](InstanceLockPlaces& t) {
             // The umask can take bits away from a new directory, so the exact mode is set in a
             // separate step.
             QDir().mkdir(t.temporaryLockDirectory());
             ::chmod(native(t.temporaryLockDirectory()).constData(), 0777);
         },
         &InstanceLockPlaces::cacheLockDirectory, 0777},
        {"another user's: refused, never chmod-ed",
         [](InstanceLockPlaces& t) {
             // The mode is already private, which leaves the owner as the only reason to refuse
             // the directory.
             QDir().mkdir(t.temporaryLockDirectory());
             ::chmod(native(t.temporaryLockDirectory()).constData(), 0700);
             if (::chown(native(t.temporaryLockDirectory()).constData(), 65534, 65534) != 0)
                 GTEST_SKIP() << "only root can give a directory away";
         },
         &InstanceLockPlaces::cacheLockDirectory, 0700},
        {"a link to a private directory: refused",
         [](InstanceLockPlaces& t) {
             // The target would be acceptable by itself, so the refusal can only come from the
             // link. The 0777 expected for this row is the mode of the link.
             QDir().mkdir(t.path(QStringLiteral("elsewhere")));
             ::chmod(native(t.path(QStringLiteral("elsewhere"))).constData(), 0700);
             QFile::link(t.path(QStringLiteral("elsewhere")), t.temporaryLockDirectory());
         },
         &InstanceLockPlaces::cacheLockDirectory, 0777},
        {"an unsafe runtime directory is passed over",
         [](InstanceLockPlaces& t) {
             QDir().mkdir(t.path(QStringLiteral("run")));
             ::chmod(native(t.path(QStringLiteral("run"))).constData(), 0777);
             qputenv("XDG_RUNTIME_DIR", native(t.path(QStringLiteral("run"))));
         },
         &InstanceLockPlaces::temporaryLockDirectory, 0700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with neither place present. The separate file removal is for a link,
        // which removing a directory's contents does not take away.
        QDir(temporaryLockDirectory()).removeRecursively();
        QFile::remove(temporaryLockDirectory());
        QDir(cacheLockDirectory()).removeRecursively();
        qunsetenv("XDG_RUNTIME_DIR");
        c.prepare(*this);
        // GTEST_SKIP inside a lambda returns from the lambda only, so the test has to notice the
        // skip and leave by itself.
        if (::testing::Test::IsSkipped())
            return;

        InstanceLock lock(QStringLiteral("QVMK-CyclarinSem"));
        EXPECT_EQ(QFileInfo(lock.filePath()).absolutePath(), (this->*c.expected)());
        EXPECT_EQ(lock.acquire(), InstanceLock::Result::Acquired) << qPrintable(lock.error());
        // The directory used must be private wherever it is, while the next check shows that a
        // refused temporary directory kept the mode it was given.
        EXPECT_EQ(modeOf((this->*c.expected)()), 0700u);
        EXPECT_EQ(modeOf(temporaryLockDirectory()), c.leftMode);
    }
}

TEST_F(InstanceLockPlaces, ALockThatCannotBeTakenSaysWhyAndIsNotARunningCopy) {
    const QString runtime = path(QStringLiteral("run"));
    // The directory itself is acceptable here, so the failures that follow come from what sits at
    // the lock file's path.
    QDir().mkdir(runtime);
    ::chmod(native(runtime).constData(), 0700);
    qputenv("XDG_RUNTIME_DIR", native(runtime));
    const QString lockFile = QDir(runtime).filePath(QStringLiteral("QVMK-CyclarinSem.lock"));

    // A link planted where the lock file goes is not followed.
    QFile::link(path(QStringLiteral("target")), lockFile);
    InstanceLock linked(QStringLiteral("QVMK-CyclarinSem"));
    EXPECT_EQ(linked.acquire(), InstanceLock::Result::Failed);
    EXPECT_TRUE(linked.error().contains(lockFile)) << qPrintable(linked.error());
    // Opening through the link with creation would have made the target, so its absence shows that
    // nothing was followed.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("target"))));

    // Nor does a FIFO make it wait.
    QFile::remove(lockFile);
    // Opening a FIFO can block until something opens the other end. The call has to come back with
    // a failure instead.
    ASSERT_EQ(::mkfifo(native(lockFile).constData(), 0600), 0);
    InstanceLock fifo(QStringLiteral("QVMK-CyclarinSem"));
    EXPECT_EQ(fifo.acquire(), InstanceLock::Result::Failed);
    EXPECT_FALSE(fifo.error().isEmpty());

    // No place at all: the shared one is taken and the cache is a file.
    qunsetenv("XDG_RUNTIME_DIR");
    // Mode 0755 lets others enter but not write, and that is already enough for the directory to
    // be refused.
    QDir().mkdir(temporaryLockDirectory());
    ::chmod(native(temporaryLockDirectory()).constData(), 0755);
    // No directory can be created below a regular file, which rules out the cache as well.
    QFile cacheFile(path(QStringLiteral("cachefile")));
    ASSERT_TRUE(cacheFile.open(QIODevice::WriteOnly));
    qputenv("XDG_CACHE_HOME", native(cacheFile.fileName()));
    InstanceLock nowhere(QStringLiteral("QVMK-CyclarinSem"));
    EXPECT_EQ(nowhere.acquire(), InstanceLock::Result::Failed);
    EXPECT_FALSE(nowhere.error().isEmpty());
}

} // namespace
