#include "people/personlist.h"

#include "model/numbertext.h"
#include "platform/characters.h"

#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QStringView>
#include <string_view>

namespace {

std::uint16_t readNumber(QStringView field) {
    const QByteArray bytes = field.toUtf8();
    return static_cast<std::uint16_t>(
        NumberText::leadingNumber(std::string_view(bytes.constData(), bytes.size())));
}

// Reads the number before the next ";" and moves past it; without a ";" the field is empty
// and the rest stays as it is.
std::uint16_t takeNumberField(QStringView& rest) {
    const qsizetype separator = rest.indexOf(u';');
    if (separator < 0)
        return 0;
    const std::uint16_t value = readNumber(rest.left(separator));
    rest = rest.mid(separator + 1);
    return value;
}

SaveResult saveFailure(const QString& path, const QString& reason) {
    return {
        false,
        QStringLiteral("The register of persons could not be saved to %1: %2").arg(path, reason)};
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
    return records_.emplace_front(
        PersonRecord{Characters::cut(name, MaximumNameLength), day, month, year});
}

void PersonList::setDate(PersonRecord& record, std::uint16_t day, std::uint16_t month,
                         std::uint16_t year) {
    MutexLocker locker(mutex_);
    record.day = day;
    record.month = month;
    record.year = year;
}

void PersonList::remove(const PersonRecord& record) {
    MutexLocker locker(mutex_);
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (&*it == &record) {
            records_.erase(it);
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
}

void PersonList::load(const QString& path) {
    MutexLocker locker(mutex_);
    records_.clear();
    linesBeyondMaximum_.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray contents = file.readAll();

    // Lines end in CR LF; a lone LF is taken as well, and a last line needs no end.
    qsizetype start = 0;
    while (start < contents.size()) {
        qsizetype end = contents.indexOf('\n', start);
        if (end < 0)
            end = contents.size();
        const qsizetype next = end + 1;
        if (end > start && contents.at(end - 1) == '\r')
            --end;
        const QByteArrayView line(contents.constData() + start, end - start);
        if (static_cast<int>(records_.size()) < RegisterSize)
            records_.push_front(parseLine(QString::fromUtf8(line)));
        else
            linesBeyondMaximum_.append(line.toByteArray());
        start = next;
    }
}

SaveResult PersonList::save(const QString& path) {
    MutexLocker locker(mutex_);

    QByteArray contents;
    for (const PersonRecord& record : records_) {
        contents += record.name.toUtf8();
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

    // QSaveFile writes beside the target and renames over it only when everything is written.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return saveFailure(path, file.errorString());
    // Qt's buffer may accept the bytes and fail only on the flush, and commit() does not
    // always notice: check both before the old file is replaced.
    if (file.write(contents) != contents.size() || !file.flush() ||
        file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return saveFailure(path, reason);
    }
    if (!file.commit())
        return saveFailure(path, file.errorString());
    return {};
}

PersonRecord PersonList::parseLine(const QString& text) {
    const QString line = Characters::cut(text, MaximumLineLength);
    PersonRecord record;
    QStringView rest(line);
    const qsizetype separator = rest.indexOf(u';');
    if (separator >= 0) {
        record.name = Characters::cut(rest.left(separator).toString(), MaximumNameLength);
        rest = rest.mid(separator + 1);
    }
    record.day = takeNumberField(rest);
    record.month = takeNumberField(rest);
    record.year = readNumber(rest);
    return record;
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
