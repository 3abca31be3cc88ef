// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"

#include <QByteArrayView>
#include <QString>
#include <list>
#include <memory_resource>

class PersonList;

// One person of the register: a name (the key) and the date of birth. Records live in their
// list only: a loaded name stays in the bytes its list read from the file and becomes a text
// when asked for, so a record is never copied out of the list.
class PersonRecord {
public:
    PersonRecord() = default;
    PersonRecord(const PersonRecord&) = delete;
    PersonRecord& operator=(const PersonRecord&) = delete;

    static constexpr int MaximumNameLength = 130;

    QString name() const;

    CalendarDate birth;

private:
    friend class PersonList;
    friend class RegisterFile;

    // Whether the name is one as read rather than one given.
    bool nameAsRead() const { return read_.data() != nullptr; }

    // A name given after the load, or one as read: valid UTF-8 or else code page 850.
    QString given_;
    QByteArrayView read_;
    bool codePage850_ = false;
};

// The records of a register, in the pool of their list.
using PersonRecords = std::pmr::list<PersonRecord>;
