// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/personlist.h"

#include "platform/system/characters.h"

int PersonList::count() const {
    MutexLocker locker(mutex_);
    return static_cast<int>(records_.size());
}

// The address outlives the lock: a list node stays where it is until its record is removed or the
// list is cleared or loaded again.
const PersonRecord* PersonList::find(const QString& name) const {
    MutexLocker locker(mutex_);
    // A name read as UTF-8 is compared in its bytes, which are equal exactly when the texts
    // are; a text with a lone surrogate has no such bytes.
    const QByteArray utf8 = name.isValidUtf16() ? name.toUtf8() : QByteArray();
    // Tells an empty name, which has empty bytes of its own, from a text without a UTF-8 form;
    // otherwise a lone surrogate would match a loaded record whose name is empty.
    const bool encodable = name.isEmpty() || !utf8.isEmpty();
    for (const PersonRecord& record : records_) {
        const bool equal = !record.nameAsRead()  ? record.given_ == name
                           : record.codePage850_ ? record.name() == name
                                                 : encodable && record.read_ == utf8;
        if (equal)
            return &record;
    }
    return nullptr;
}

PersonRecord* PersonList::find(const QString& name) {
    return const_cast<PersonRecord*>(std::as_const(*this).find(name));
}

// Neither equal names nor maximum() are checked here. With two equal names find() returns the
// newer one, as it stands nearer the front.
PersonRecord& PersonList::add(const QString& name, const CalendarDate& birth) {
    MutexLocker locker(mutex_);
    changed_ = true;
    PersonRecord& record = records_.emplace_front();
    record.given_ = Characters::cut(name, MaximumNameLength);
    record.birth = birth;
    return record;
}

void PersonList::setDate(PersonRecord& record, const CalendarDate& birth) {
    MutexLocker locker(mutex_);
    changed_ = true;
    record.birth = birth;
}

// Compares addresses, not names, so of two equal names only the one meant goes. The reference
// dangles afterwards.
void PersonList::remove(const PersonRecord& record) {
    MutexLocker locker(mutex_);
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (&*it == &record) {
            records_.erase(it);
            changed_ = true;
            return;
        }
    }
}

// The lock is held during every visit, and visit must not remove the record it is given, as the
// walk still has to step on from it.
void PersonList::forEach(const std::function<void(const PersonRecord&)>& visit) const {
    MutexLocker locker(mutex_);
    for (const PersonRecord& record : records_)
        visit(record);
}

void PersonList::clear() {
    MutexLocker locker(mutex_);
    records_.clear();
    linesBeyondMaximum_.clear();
    read_.clear();
    changed_ = false;
}

RegularFile::Status PersonList::load(const QString& path) {
    MutexLocker locker(mutex_);
    // Records and surplus lines point into read_, so they go before its bytes are replaced.
    records_.clear();
    linesBeyondMaximum_.clear();
    changed_ = false;
    file_ = RegisterFile(path);
    RegularFile::Contents contents = file_.read();
    read_ = std::move(contents.bytes);
    // Parses read_ rather than contents.bytes, since the views must point into the bytes that
    // stay. The file's last line lands in front, so lines A, B are saved as B, A.
    RegisterFile::parse(read_, records_, linesBeyondMaximum_);
    return contents.status;
}

SaveResult PersonList::save() {
    MutexLocker locker(mutex_);
    if (file_.path().isEmpty())
        return {};
    const SaveResult result = file_.write(RegisterFile::lines(records_, linesBeyondMaximum_));
    // After a failure the flag stays set, and hasUnsavedChanges() still reports the changes.
    if (result.ok)
        changed_ = false;
    return result;
}

SaveResult PersonList::save(const QString& path) {
    MutexLocker locker(mutex_);
    // Another path starts with a fresh state: no refusal, no backup. The same path keeps what the
    // load learnt.
    if (path != file_.path())
        file_ = RegisterFile(path);
    // Takes the mutex a second time in this thread, so it has to be recursive.
    return save();
}

QString PersonList::rescue() const {
    MutexLocker locker(mutex_);
    return file_.rescue(RegisterFile::lines(records_, linesBeyondMaximum_));
}

bool PersonList::hasUnsavedChanges() const {
    MutexLocker locker(mutex_);
    return changed_;
}

bool PersonList::reportFailureOnce() {
    MutexLocker locker(mutex_);
    return file_.reportFailureOnce();
}

// For "  Ann " first stops at 2 and last at 5, which leaves three characters; a name of blanks
// alone becomes empty.
QString PersonList::withoutSurroundingBlanks(const QString& name) {
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name.at(first) == u' ')
        ++first;
    while (last > first && name.at(last - 1) == u' ')
        --last;
    return name.mid(first, last - first);
}
