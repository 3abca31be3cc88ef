// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Lets only one copy of the program run per user: a lock file in a
// directory that only the user can enter, held for the life of the
// process. The system releases it when the process ends, however it ends.
class InstanceLock {
public:
    enum class Result {
        Acquired,      // this process holds it now
        HeldElsewhere, // another copy runs
        Failed,        // it could not be taken for another reason: see error()
    };

    // The name the lock file is made from ("QVMK-CyclarinSem" gives
    // QVMK-CyclarinSem.lock).
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Never waits.
    Result acquire();
    bool tryAcquire() { return acquire() == Result::Acquired; }
    void release();
    QString filePath() const { return path_; }
    // Why the last acquire failed, for people.
    QString error() const { return error_; }

    // $XDG_RUNTIME_DIR when it is private to the user; else a private
    // folder in the temporary directory; else one under the user's cache
    // directory. Empty when none can be had.
    static QString runtimeDirectory();
    // A directory, not a link, owned by this user, mode 0700. One that is
    // missing is created so; one that belongs to someone else is never
    // touched.
    static bool makePrivateDirectory(const QString& path);
    static bool isPrivateDirectory(const QString& path);

private:
    QString name_;
    QString path_;
    QString error_;
    int fd_ = -1;
};
