// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/inifile.h"
#include "platform/files/saveretry.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// A private profile: texts and blocks of bytes by application name and
// key, kept in an INI file. The file is read once when the store opens;
// reads and writes go to that copy in memory. A save writes the whole file
// once, atomically; the store saves when it closes and, once a save delay
// is set, that long after the first change that is not yet saved, however
// many changes follow. A delayed save that fails is tried again on its own.
class ProfileStore {
public:
    // Far beyond any profile the program writes; a larger file is refused.
    static constexpr qint64 MaximumFileSize = 64 * 1024 * 1024;

    ProfileStore();
    ~ProfileStore();
    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Reads the file. False when something is there that cannot be read
    // (not a regular file, unreadable, too large): that is reported on
    // standard error and the file is never overwritten. The store is
    // usable either way: reads give what was written during the run, or
    // their defaults.
    bool open(const QString& path);
    // Saves what changed and forgets the contents.
    void close();
    bool isOpen() const { return open_; }
    QString path() const { return path_; }
    // The file there was not read, so it is left alone.
    bool isRefused() const { return refused_; }

    // The entry's text as a decimal number (the longest leading integer,
    // 0 for an empty or non-numeric text); the default when it is missing.
    int readNumber(const QString& application, const QString& key, int defaultValue) const;
    // At most bufferSize - 1 characters of the entry's text.
    QString readText(const QString& application, const QString& key, const QString& defaultValue,
                     int bufferSize) const;
    // The stored block when it exists and has exactly the given size.
    std::optional<QByteArray> readBlock(const QString& application, const QString& key,
                                        int size) const;

    // False only when the store is not open. A change schedules a save.
    bool writeText(const QString& application, const QString& key, const QString& text);
    bool writeNumber(const QString& application, const QString& key, int value);
    bool writeBlock(const QString& application, const QString& key, const QByteArray& block);

    // Writes the file when anything changed since it was read or last
    // saved. A failed save keeps the changes for the next one, reports the
    // failure once on standard error and leaves the old file as it was.
    bool save();
    bool hasUnsavedChanges() const { return changed_; }
    // How often the file was written, or a write tried, since the store was
    // made.
    int fileWrites() const { return fileWrites_; }

    // Delayed saves: below 0 (the default) there are none.
    void setSaveDelay(int milliseconds);
    // The waits between the tries after a failed delayed save; for tests.
    void setRetryWaits(int first, int longest) { retry_.setWaits(first, longest); }
    // Asked, right before a delayed save, to write what the windows hold
    // into the store.
    void setBeforeSave(std::function<void()> collect);
    // Something that the store may be asked to hold has changed: starts
    // the delay unless a save is to come already. Later calls never push
    // that save back, so a stream of commands cannot keep a change off the
    // disk.
    void scheduleSave();
    // A delayed save or a try after a failed one is to come.
    bool saveScheduled() const;

    // The integer rule of readNumber, for texts from elsewhere.
    static int leadingInteger(const QString& text);

private:
    void changed();
    void delayedSave();
    bool collectAndSave();

    QString path_;
    bool open_ = false;
    bool refused_ = false;
    bool changed_ = false;
    bool collecting_ = false;
    bool failureReported_ = false;
    int fileWrites_ = 0;
    int saveDelay_ = -1;
    IniFile contents_;
    std::function<void()> collect_;
    std::unique_ptr<QTimer> timer_;
    SaveRetry retry_{[this] { return collectAndSave(); }};
};
