// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <sys/resource.h>

// ThreadSanitizer (clang 14) aborts in the vfork-like clone with which Qt
// starts a process; under it, a test that runs another program skips.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool CanStartPrograms = false;
#elif defined(__has_feature)
inline constexpr bool CanStartPrograms = !__has_feature(thread_sanitizer);
#else
inline constexpr bool CanStartPrograms = true;
#endif

// A temporary directory that a test uses as the program directory.
class TestDirectory {
public:
    TestDirectory();
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }
    void write(const QString& name, const QByteArray& contents) const;
    QByteArray read(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Files may grow only to a few bytes while it lives, as when the disk
// fills up: a write beyond stops short.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

// The bytes of a file as the build ships it beside the program (a language
// module); empty when there is none.
QByteArray shippedFile(const QString& fileName);

// The bytes of a file of the source tree (README.md, docs/guide.md); empty
// when there is none.
QByteArray sourceFile(const QString& path);

// Root may write anywhere, even into read-only directories: while this
// lives, the test acts as an ordinary user.
class OrdinaryUser {
public:
    OrdinaryUser();
    ~OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

private:
    bool switched_;
};

// Another user, for files that someone else seems to have put somewhere.
// Handing a file over needs root: false without the rights. A link itself
// is handed over, not the file it names.
inline constexpr unsigned OtherUserId = 65534;
bool giveToOtherUser(const QString& path);

// A disk of a few KiB that is soon full (a tmpfs), mounted on an empty
// directory of its own while this lives. Mounting needs root: without the
// rights, mounted() is false and the test should skip.
class SmallDisk {
public:
    explicit SmallDisk(int kibibytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Ends each process that still runs, asking first and killing a process
// that does not go within ten seconds.
void stopProcesses(std::initializer_list<QProcess*> processes);

// An X server of the test's own (Xvfb, 1280 x 1024), for a test that
// changes what every client of its display sees. It picks a free display
// number itself, so that tests running at the same time never share one,
// and never resets, as a reset when the last client leaves drops the
// connections arriving then. The display is empty when it could not start.
class PrivateXServer {
public:
    PrivateXServer();
    ~PrivateXServer();
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    QString display() const { return display_; }

private:
    QProcess server_;
    QString display_;
};
