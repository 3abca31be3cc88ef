#pragma once

#include <QString>

// Lets only one copy of the program run per user: a lock file in the
// user's runtime directory, held for the life of the process. The system
// releases it when the process ends, however it ends.
class InstanceLock {
public:
    // The name the lock file is made from ("QVMK-CyclarinSem" gives
    // QVMK-CyclarinSem.lock).
    explicit InstanceLock(const QString& name);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True when this process now holds the lock; never waits.
    bool tryAcquire();
    void release();
    QString filePath() const { return path_; }

    // $XDG_RUNTIME_DIR, or a private folder in the temporary directory.
    static QString runtimeDirectory();

private:
    QString path_;
    int fd_ = -1;
};
