// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/registerfile.h"

#include "model/limits.h"
#include "model/numbertext.h"
#include "platform/files/atomicfile.h"
#include "platform/files/privatefile.h"
#include "platform/files/textlines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool exists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT;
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

template <typename View>
RegisterFile::Fields<View> RegisterFile::fieldsAt(View line, const Separators& separators) {
    Fields<View> fields;
    fields.separators = separators.count;
    qsizetype rest = 0;
    View* const before[3] = {&fields.name, &fields.day, &fields.month};
    for (int next = 0; next < separators.count; ++next) {
        *before[next] = line.sliced(rest, separators.at[next] - rest);
        rest = separators.at[next] + 1;
    }
    fields.year = line.sliced(rest);
    return fields;
}

template <typename View> RegisterFile::Separators RegisterFile::separatorsOf(View line) {
    Separators separators;
    for (qsizetype i = 0; i < line.size() && separators.count < 3; ++i) {
        if (line[i] == u';')
            separators.at[separators.count++] = i;
    }
    return separators;
}

RegisterFile::Fields<QByteArrayView> RegisterFile::split(QByteArrayView line) {
    return fieldsAt(line, separatorsOf(line));
}

RegisterFile::Fields<QStringView> RegisterFile::split(QStringView line) {
    return fieldsAt(line, separatorsOf(line));
}

std::uint16_t RegisterFile::number(QByteArrayView field) {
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

RegularFile::Contents RegisterFile::read() {
    RegularFile::Contents contents = RegularFile::read(path_, RegisterFileLimit);
    status_ = contents.status;
    loaded_ = true;
    return contents;
}

bool RegisterFile::refused() const {
    return status_ == RegularFile::Status::NotRegular || status_ == RegularFile::Status::TooLarge ||
           status_ == RegularFile::Status::Unreadable;
}

SaveResult RegisterFile::write(QByteArrayView contents) {
    if (refused()) {
        // Once the user has moved the file away the register may take its place.
        if (exists(path_))
            return {
                false, QStringLiteral("the file was not read at start and is left as it is"), {}};
        status_ = RegularFile::Status::Missing;
    }
    if (loaded_ && !backupDone_)
        keepBackup(contents);
    const AtomicFile::Result written = AtomicFile::write(path_, contents);
    if (!written.ok)
        return {false, written.reason, {}};
    return {};
}

void RegisterFile::keepBackup(QByteArrayView contents) {
    const QString backup = path_ + QLatin1String(BackupSuffix);
    // What a run killed during its backup left, whether or not there is a
    // backup to keep now; earlier versions named their second name ".bak.new".
    if (!leftoversCleared_) {
        leftoversCleared_ = true;
        AtomicFile::removeLeftovers(backup);
        ::unlink(QFile::encodeName(backup + QStringLiteral(".new")).constData());
    }
    if (status_ != RegularFile::Status::Read) {
        backupDone_ = true;
        return;
    }
    // A save of the lines the file holds already, in another order (the
    // end's save of a run that changed nothing), keeps the backup of the
    // last run that changed the register.
    const RegularFile::Contents old = RegularFile::read(path_, RegisterFileLimit);
    if (old.status == RegularFile::Status::Read && sameLines(old.bytes, contents))
        return;
    // Tried once only: a later try would keep this run's changes instead.
    backupDone_ = true;
    // A second name for the old file costs nothing and survives its replacement.
    if (AtomicFile::link(path_, backup).ok)
        return;
    if (old.status == RegularFile::Status::Read)
        AtomicFile::write(backup, old.bytes);
}

bool RegisterFile::sameLines(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    auto lines = [](QByteArrayView text) {
        std::vector<QByteArrayView> result;
        for (qsizetype start = 0; start < text.size();) {
            qsizetype end = text.indexOf(QByteArrayView("\r\n"), start);
            end = end < 0 ? text.size() : end + 2;
            result.push_back(text.sliced(start, end - start));
            start = end;
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    return lines(a) == lines(b);
}

QString RegisterFile::rescue(QByteArrayView contents) const {
    const QString name = QFileInfo(path_).fileName() + QLatin1String(RescueInfix) +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    using Place = PrivateFile::Place;
    const auto create = [&](const QString& directory, Place place) {
        return PrivateFile::create(directory, name, contents, place);
    };
    // First only places that no other user may write: there nobody can put
    // a link or a file under the name before us, nor read what we write.
    PrivateFile::Result made = create(QFileInfo(path_).absolutePath(), Place::OwnDirectory);
    if (!made.ok)
        made = create(stateDirectory(), Place::OwnDirectory);
    if (!made.ok)
        made = create(QDir::homePath(), Place::OwnDirectory);
    if (!made.ok)
        made = create(QDir::tempPath(), Place::AnyDirectory);
    return made.ok ? made.path : QString();
}

QString RegisterFile::stateDirectory() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    QDir().mkpath(base);
    const QString directory = QDir(base).filePath(QStringLiteral("cyclarin"));
    ::mkdir(QFile::encodeName(directory).constData(), 0700);
    return directory;
}

bool RegisterFile::reportFailureOnce() {
    if (failureReported_)
        return false;
    failureReported_ = true;
    return true;
}

const char* RegisterFile::scanLine(const char* line, const char* end, Separators& separators) {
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

void RegisterFile::parse(QByteArrayView contents, PersonRecords& records,
                         std::vector<QByteArrayView>& beyond) {
    // Most registers are plain ASCII, which spares checking each line.
    const bool ascii = TextLines::isAscii(contents);
    const char* p = contents.data();
    const char* const end = p + contents.size();
    while (p < end) {
        // A last line needs no end. The first three separators are noted on the way.
        Separators separators;
        const char* lineEnd = scanLine(p, end, separators);
        const QByteArrayView line(p, lineEnd - p);
        if (static_cast<int>(records.size()) < RegisterSize)
            parseLine(records.emplace_front(), line, ascii, separators);
        else
            beyond.push_back(line);
        p = lineEnd;
        if (p < end)
            p += (*p == '\r' && p + 1 < end && p[1] == '\n') ? 2 : 1;
    }
}

void RegisterFile::parseLine(PersonRecord& record, QByteArrayView line, bool ascii,
                             Separators separators) {
    const bool utf8 = ascii || TextLines::isValidUtf8(line);
    if (line.size() > MaximumLineLength) {
        line = utf8 ? firstCharacters(line, MaximumLineLength) : line.first(MaximumLineLength);
        while (separators.count > 0 && separators.at[separators.count - 1] >= line.size())
            --separators.count;
    }

    const Fields<QByteArrayView> fields = fieldsAt(line, separators);
    if (fields.separators > 0) {
        QByteArrayView name = fields.name;
        // An editor may put a byte order mark before a UTF-8 file, or before each of the files
        // that make up one. A name drops every such mark at its start: a name saved with one
        // there would lose it at the next load.
        while (!ascii && utf8 && name.startsWith("\xEF\xBB\xBF"))
            name = name.sliced(3);
        // Code page 850 holds no character beyond the first plane: a byte is a character.
        const qsizetype maximum = PersonRecord::MaximumNameLength;
        record.read_ = name.size() <= maximum ? name
                       : utf8                 ? firstCharacters(name, maximum)
                                              : name.first(maximum);
        record.codePage850_ = !utf8;
    }
    // A field that is missing is empty, which reads as 0.
    record.birth = {number(fields.day), number(fields.month), number(fields.year)};
}

QByteArray RegisterFile::lines(const PersonRecords& records,
                               const std::vector<QByteArrayView>& beyond) {
    QByteArray contents;
    contents.reserve(static_cast<qsizetype>(records.size()) * 32);
    for (const PersonRecord& record : records) {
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
    for (const QByteArrayView line : beyond) {
        contents += line;
        contents += "\r\n";
    }
    return contents;
}
