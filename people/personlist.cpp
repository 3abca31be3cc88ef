#include "people/personlist.h"

#include "model/numbertext.h"
#include "people/registertext.h"
#include "platform/characters.h"

#include <cstring>
#include <string_view>

namespace {

std::uint16_t readNumber(QByteArrayView field) {
    return static_cast<std::uint16_t>(
        NumberText::leadingNumber(std::string_view(field.data(), field.size())));
}

// Reads the number before the next ";" and moves past it; without a ";" the field is empty
// and the rest stays as it is.
std::uint16_t takeNumberField(QByteArrayView& rest) {
    const qsizetype separator = rest.indexOf(';');
    if (separator < 0)
        return 0;
    const std::uint16_t value = readNumber(rest.first(separator));
    rest = rest.sliced(separator + 1);
    return value;
}

// The first bytes of a UTF-8 text that hold at most maximum characters.
QByteArrayView firstCharacters(QByteArrayView utf8, qsizetype maximum) {
    qsizetype characters = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && characters++ == maximum)
            return utf8.first(i);
    }
    return utf8;
}

} // namespace

int PersonList::count() const {
    MutexLocker locker(mutex_);
    return static_cast<int>(records_.size());
}

const PersonRecord* PersonList::find(const QString& name) const {
    MutexLocker locker(mutex_);
    for (const PersonRecord& record : records_) {
        if (record.name == name)
            return &record;
    }
    return nullptr;
}

PersonRecord* PersonList::find(const QString& name) {
    return const_cast<PersonRecord*>(std::as_const(*this).find(name));
}

PersonRecord& PersonList::add(const QString& name, std::uint16_t day, std::uint16_t month,
                              std::uint16_t year) {
    MutexLocker locker(mutex_);
    changed_ = true;
    return records_.emplace_front(
        PersonRecord{Characters::cut(name, MaximumNameLength), day, month, year});
}

void PersonList::setDate(PersonRecord& record, std::uint16_t day, std::uint16_t month,
                         std::uint16_t year) {
    MutexLocker locker(mutex_);
    changed_ = true;
    record.day = day;
    record.month = month;
    record.year = year;
}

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

void PersonList::forEach(const std::function<void(const PersonRecord&)>& visit) const {
    MutexLocker locker(mutex_);
    for (const PersonRecord& record : records_)
        visit(record);
}

void PersonList::clear() {
    MutexLocker locker(mutex_);
    records_.clear();
    linesBeyondMaximum_.clear();
    changed_ = false;
}

RegularFile::Status PersonList::load(const QString& path) {
    MutexLocker locker(mutex_);
    records_.clear();
    linesBeyondMaximum_.clear();
    changed_ = false;
    file_ = RegisterFile(path);
    const RegularFile::Contents contents = file_.read();
    parse(contents.bytes);
    return contents.status;
}

void PersonList::parse(QByteArrayView contents) {
    // A line ends in CR LF, a lone LF or a lone CR; a last line needs no end. The next LF is
    // looked up once for all the lines before it, so a file of lone CRs stays linear.
    const char* data = contents.data();
    const qsizetype size = contents.size();
    qsizetype start = 0;
    qsizetype lineFeed = -1;
    while (start < size) {
        if (lineFeed < start) {
            const void* found = std::memchr(data + start, '\n', static_cast<size_t>(size - start));
            lineFeed = found ? static_cast<const char*>(found) - data : size;
        }
        qsizetype end = lineFeed;
        qsizetype next = lineFeed + 1;
        if (const void* cr =
                std::memchr(data + start, '\r', static_cast<size_t>(lineFeed - start))) {
            end = static_cast<const char*>(cr) - data;
            next = end + 1 == lineFeed ? lineFeed + 1 : end + 1;
        }
        const QByteArrayView line(data + start, end - start);
        if (static_cast<int>(records_.size()) < RegisterSize)
            records_.push_front(parseLine(line));
        else
            linesBeyondMaximum_.append(line.toByteArray());
        start = next;
    }
}

PersonRecord PersonList::parseLine(QByteArrayView line) {
    const bool utf8 = RegisterText::isValidUtf8(line);
    if (line.size() > MaximumLineLength)
        line = utf8 ? firstCharacters(line, MaximumLineLength) : line.first(MaximumLineLength);

    PersonRecord record;
    QByteArrayView rest = line;
    const qsizetype separator = rest.indexOf(';');
    if (separator >= 0) {
        const QByteArrayView name = rest.first(separator);
        record.name = utf8 ? QString::fromUtf8(name) : RegisterText::fromCodePage850(name);
        if (name.size() > MaximumNameLength)
            record.name = Characters::cut(record.name, MaximumNameLength);
        rest = rest.sliced(separator + 1);
    }
    record.day = takeNumberField(rest);
    record.month = takeNumberField(rest);
    record.year = readNumber(rest);
    return record;
}

QByteArray PersonList::contents() const {
    QByteArray contents;
    contents.reserve(static_cast<qsizetype>(records_.size()) * 32);
    for (const PersonRecord& record : records_) {
        QByteArray name = record.name.toUtf8();
        // A line break in a name would split its record at the next load.
        if (name.contains('\n') || name.contains('\r'))
            name.replace('\n', ' ').replace('\r', ' ');
        contents += name;
        contents += ';';
        contents += QByteArray::number(record.day);
        contents += ';';
        contents += QByteArray::number(record.month);
        contents += ';';
        contents += QByteArray::number(record.year);
        contents += ";\r\n";
    }
    for (const QByteArray& line : std::as_const(linesBeyondMaximum_)) {
        contents += line;
        contents += "\r\n";
    }
    return contents;
}

SaveResult PersonList::save() {
    MutexLocker locker(mutex_);
    if (file_.path().isEmpty())
        return {};
    const SaveResult result = file_.write(contents());
    if (result.ok)
        changed_ = false;
    return result;
}

SaveResult PersonList::save(const QString& path) {
    MutexLocker locker(mutex_);
    if (path != file_.path())
        file_ = RegisterFile(path);
    return save();
}

QString PersonList::rescue() const {
    MutexLocker locker(mutex_);
    return file_.rescue(contents());
}

bool PersonList::hasUnsavedChanges() const {
    MutexLocker locker(mutex_);
    return changed_;
}

bool PersonList::reportFailureOnce() {
    MutexLocker locker(mutex_);
    return file_.reportFailureOnce();
}

QString PersonList::withoutSurroundingBlanks(const QString& name) {
    qsizetype first = 0;
    qsizetype last = name.size();
    while (first < last && name.at(first) == u' ')
        ++first;
    while (last > first && name.at(last - 1) == u' ')
        --last;
    return name.mid(first, last - first);
}
