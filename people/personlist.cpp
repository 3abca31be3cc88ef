// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/personlist.h"

#include "model/numbertext.h"
#include "people/registertext.h"
#include "platform/files/textlines.h"
#include "platform/system/characters.h"

#include <QStringDecoder>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <string_view>

namespace {

std::uint16_t readNumber(QByteArrayView field) {
    // A field that starts with a digit, as every saved one does, is just its leading digits;
    // blanks and signs take the general rule.
    if (field.isEmpty() || field.front() < '0' || field.front() > '9')
        return static_cast<std::uint16_t>(
            NumberText::leadingNumber(std::string_view(field.data(), field.size())));
    std::uint16_t value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            break;
        value = static_cast<std::uint16_t>(value * 10u + static_cast<unsigned>(c - '0'));
    }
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

QString PersonRecord::name() const {
    if (!nameAsRead())
        return given_;
    if (codePage850_)
        return TextLines::fromCodePage850(read_);
    // Every character as it stands, though none is a byte order mark at the start.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(read_);
}

const char* PersonList::scanLine(const char* line, const char* end, Separators& separators) {
    const char* p = line;
#ifdef __SSE2__
    // Sixteen bytes at a time: a mask of the line breaks and one of the separators.
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    const __m128i semicolon = _mm_set1_epi8(';');
    for (; end - p >= 16; p += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned breaks = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(chunk, lineFeed), _mm_cmpeq_epi8(chunk, carriageReturn))));
        unsigned marks = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, semicolon)));
        if (breaks)
            marks &= (breaks & (0u - breaks)) - 1;
        for (; marks && separators.count < 3; marks &= marks - 1)
            separators.at[separators.count++] = p - line + __builtin_ctz(marks);
        if (breaks)
            return p + __builtin_ctz(breaks);
    }
#endif
    for (; p < end && *p != '\n' && *p != '\r'; ++p) {
        if (*p == ';' && separators.count < 3)
            separators.at[separators.count++] = p - line;
    }
    return p;
}

int PersonList::count() const {
    MutexLocker locker(mutex_);
    return static_cast<int>(records_.size());
}

const PersonRecord* PersonList::find(const QString& name) const {
    MutexLocker locker(mutex_);
    // A name read as UTF-8 is compared in its bytes, which are equal exactly when the texts
    // are; a text with a lone surrogate has no such bytes.
    const QByteArray utf8 = name.isValidUtf16() ? name.toUtf8() : QByteArray();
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
    read_.clear();
    changed_ = false;
}

RegularFile::Status PersonList::load(const QString& path) {
    MutexLocker locker(mutex_);
    records_.clear();
    linesBeyondMaximum_.clear();
    changed_ = false;
    file_ = RegisterFile(path);
    RegularFile::Contents contents = file_.read();
    read_ = std::move(contents.bytes);
    parse(read_);
    return contents.status;
}

void PersonList::parse(QByteArrayView contents) {
    // Most registers are plain ASCII, which spares checking each line.
    const bool ascii = TextLines::isAscii(contents);
    const char* p = contents.data();
    const char* const end = p + contents.size();
    while (p < end) {
        // A line ends in CR LF, a lone LF or a lone CR; a last line needs no end. The first
        // three separators are noted on the way.
        Separators separators;
        const char* lineEnd = scanLine(p, end, separators);
        const QByteArrayView line(p, lineEnd - p);
        if (static_cast<int>(records_.size()) < RegisterSize)
            parseLine(records_.emplace_front(), line, ascii, separators);
        else
            linesBeyondMaximum_.push_back(line);
        p = lineEnd;
        if (p < end)
            p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
    }
}

void PersonList::parseLine(PersonRecord& record, QByteArrayView line, bool ascii,
                           Separators separators) {
    const bool utf8 = ascii || TextLines::isValidUtf8(line);
    if (line.size() > MaximumLineLength) {
        line = utf8 ? firstCharacters(line, MaximumLineLength) : line.first(MaximumLineLength);
        while (separators.count > 0 && separators.at[separators.count - 1] >= line.size())
            --separators.count;
    }

    // The name before the first ";", the day and month before the next ones, the year from
    // the rest; a missing ";" leaves its field empty and the rest as it was.
    qsizetype rest = 0;
    int next = 0;
    if (separators.count > next) {
        QByteArrayView name = line.first(separators.at[next]);
        // An editor may put a byte order mark before a UTF-8 file, or before each of the files
        // that make up one. A name drops every such mark at its start: a name saved with one
        // there would lose it at the next load.
        while (!ascii && utf8 && name.startsWith("\xEF\xBB\xBF"))
            name = name.sliced(3);
        // Code page 850 holds no character beyond the first plane: a byte is a character.
        record.read_ = name.size() <= MaximumNameLength ? name
                       : utf8                           ? firstCharacters(name, MaximumNameLength)
                                                        : name.first(MaximumNameLength);
        record.codePage850_ = !utf8;
        rest = separators.at[next++] + 1;
    }
    if (separators.count > next) {
        record.birth.day = readNumber(line.sliced(rest, separators.at[next] - rest));
        rest = separators.at[next++] + 1;
    }
    if (separators.count > next) {
        record.birth.month = readNumber(line.sliced(rest, separators.at[next] - rest));
        rest = separators.at[next++] + 1;
    }
    record.birth.year = readNumber(line.sliced(rest));
}

QByteArray PersonList::contents() const {
    QByteArray contents;
    contents.reserve(static_cast<qsizetype>(records_.size()) * 32);
    for (const PersonRecord& record : records_) {
        if (record.nameAsRead() && !record.codePage850_) {
            // As read; a line break would have ended its line.
            contents += record.read_;
        } else {
            QByteArray name = record.name().toUtf8();
            // A line break in a name would split its record at the next load.
            if (name.contains('\n') || name.contains('\r'))
                name.replace('\n', ' ').replace('\r', ' ');
            contents += name;
        }
        contents += ';';
        contents += QByteArray::number(record.birth.day);
        contents += ';';
        contents += QByteArray::number(record.birth.month);
        contents += ';';
        contents += QByteArray::number(record.birth.year);
        contents += ";\r\n";
    }
    for (const QByteArrayView line : linesBeyondMaximum_) {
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
