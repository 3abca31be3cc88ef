// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/limits.h"
#include "people/personrecord.h"
#include "people/registerfile.h"
#include "people/saveresult.h"
#include "platform/files/saveretry.h"
#include "platform/system/mutex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory_resource>
#include <vector>

// The register of persons in memory; RegisterFile reads and writes its file. New records go in at
// the front and every walk goes from the front to the end; a record's address stays valid while it
// is in the list.
//
// The people mutex guards everything here. Changes, the load, the save and the clearing take
// it themselves; look-ups and walks take it too, so a dialog that opens while the register is
// still being read waits for the whole file.
class PersonList {
public:
    static constexpr int MaximumNameLength = PersonRecord::MaximumNameLength;

    PersonList() = default;
    PersonList(const PersonList&) = delete;
    PersonList& operator=(const PersonList&) = delete;

    Mutex& mutex() const { return mutex_; }

    int count() const;
    int maximum() const { return RegisterSize; }

    // The first record from the front whose name equals name exactly, or nullptr.
    const PersonRecord* find(const QString& name) const;
    PersonRecord* find(const QString& name);

    PersonRecord& add(const QString& name, const CalendarDate& birth);
    void setDate(PersonRecord& record, const CalendarDate& birth);
    void remove(const PersonRecord& record);
    void forEach(const std::function<void(const PersonRecord&)>& visit) const;
    void clear();

    // Replaces the list with the records of the file; a missing file, or one that may not be
    // read (not a regular file, too large, unreadable), leaves it empty. Lines beyond the
    // maximum are kept as they are and written back by save().
    RegularFile::Status load(const QString& path);
    // Writes the list as a whole to the file it was loaded from, or to path; a file the load
    // refused is left alone. A failed save leaves the old file whole.
    SaveResult save();
    SaveResult save(const QString& path);
    // After a save failed: puts the records into a rescue file beside the register.
    QString rescue() const;
    // Tries a failed save again on its own until it succeeds; told of each save of a change.
    // Only the GUI thread touches it, and the end stops it before its own save.
    SaveRetry& retry() { return retry_; }

    // Changes since the last load or successful save.
    bool hasUnsavedChanges() const;
    const RegisterFile& file() const { return file_; }
    // True the first time a failure of the file is to be told.
    bool reportFailureOnce();

    // The name without leading and trailing blanks; other white space stays.
    static QString withoutSurroundingBlanks(const QString& name);

private:
    mutable Mutex mutex_;
    // Records come and go by the thousand at a load; a pool keeps that from the heap.
    std::pmr::unsynchronized_pool_resource pool_;
    PersonRecords records_{&pool_};
    // The file as read, which the loaded records' names and the lines beyond the maximum are
    // parts of.
    QByteArray read_;
    std::vector<QByteArrayView> linesBeyondMaximum_;
    RegisterFile file_;
    bool changed_ = false;
    SaveRetry retry_{[this] { return save().ok; }};
};
