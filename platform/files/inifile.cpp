// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/inifile.h"

#include "platform/files/textlines.h"

#include <algorithm>
#include <cstring>

namespace {

const QLatin1String BlockPrefix("@Block(");
const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// Characters that would break the line or hide in it: C0 and C1 controls,
// DEL and the Unicode line and paragraph separators.
bool needsCode(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Half of a pair without its other half has no UTF-8 form; its code keeps
// it through a save.
bool isLoneSurrogate(const QString& text, qsizetype i) {
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 == text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

IniFile::Value parseValue(const QString& raw) {
    IniFile::Value value;
    if (raw.startsWith(BlockPrefix) && raw.endsWith(u')')) {
        value.isBlock = true;
        const QString hex = raw.mid(BlockPrefix.size(), raw.size() - BlockPrefix.size() - 1);
        value.block = QByteArray::fromHex(hex.toLatin1());
    } else {
        value.text = IniFile::unescapeText(raw);
    }
    return value;
}

void appendCode(QString& out, char16_t c) {
    if (c == u'\n')
        out += QLatin1String("\\n");
    else if (c == u'\r')
        out += QLatin1String("\\r");
    else if (c == u'\t')
        out += QLatin1String("\\t");
    else
        out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
}

bool holdsCodeCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return needsCode(c.unicode()); });
}

// A line the reader takes as it stands (a key, a comment, a section
// header), with only its control characters in the escaped form.
QString codeControls(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (needsCode(c.unicode()))
            appendCode(out, c.unicode());
        else
            out += c;
    }
    return out;
}

QByteArray entryLine(const QString& key, const IniFile::Value& value) {
    QByteArray line = codeControls(key).toUtf8();
    line += '=';
    if (value.isBlock) {
        line += "@Block(";
        line += value.block.toHex();
        line += ')';
    } else {
        line += IniFile::escapeText(value.text).toUtf8();
    }
    return line;
}

bool isBlank(QByteArrayView raw) {
    for (const char c : raw)
        if (c != ' ' && c != '\t')
            return false;
    return true;
}

// A line as the reader takes it.
struct LineText {
    enum Kind { Other, Header, Entry } kind = Other;
    QString name;  // the section of a header, the key of an entry
    QString value; // what follows an entry's "="
    QString trimmed;
    bool rewritten = false; // not written back as it stood
    bool blank = false;
};

LineText readLine(QByteArrayView raw) {
    LineText line;
    const QString text = TextLines::decode(raw);
    line.trimmed = text.trimmed();
    // Control characters are never written raw, not even in a line that
    // is otherwise kept as it stood: such a line is written again without
    // the spaces round it, which may be controls too.
    const bool holdsControl = holdsCodeCharacter(text);
    if (line.trimmed.startsWith(u'[') && line.trimmed.endsWith(u']')) {
        line.kind = LineText::Header;
        line.name = line.trimmed.mid(1, line.trimmed.size() - 2).trimmed();
        // A header from another code page is written again in UTF-8.
        line.rewritten = !TextLines::isValidUtf8(raw) || holdsControl;
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    const bool comment = line.trimmed.startsWith(u';') || line.trimmed.startsWith(u'#');
    if (!comment && equals > 0) {
        line.name = text.left(equals).trimmed();
        if (!line.name.isEmpty()) {
            line.kind = LineText::Entry;
            line.value = text.mid(equals + 1);
            // An entry from another code page is written again in UTF-8.
            line.rewritten = !TextLines::isValidUtf8(raw) || holdsControl;
            return line;
        }
    }
    line.rewritten = holdsControl;
    line.blank = holdsControl ? line.trimmed.isEmpty() : isBlank(raw);
    return line;
}

// Nearly every line of a profile is printable ASCII, which reads the same
// as bytes: the only space that trimming removes there is ' '.
bool isPrintableAscii(QByteArrayView raw) {
    for (const char c : raw)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

QByteArrayView trimSpaces(QByteArrayView bytes) {
    while (!bytes.isEmpty() && bytes.front() == ' ')
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && bytes.back() == ' ')
        bytes.chop(1);
    return bytes;
}

// readLine for a line of printable ASCII, as views into it.
struct LineBytes {
    LineText::Kind kind = LineText::Other;
    QByteArrayView name;
    QByteArrayView value;
    bool blank = false;
};

LineBytes readAsciiLine(QByteArrayView raw) {
    const QByteArrayView trimmed = trimSpaces(raw);
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']')
        return {LineText::Header, trimSpaces(trimmed.sliced(1, trimmed.size() - 2)), {}, false};
    const bool comment = trimmed.startsWith(';') || trimmed.startsWith('#');
    const void* found = raw.isEmpty() ? nullptr : std::memchr(raw.data(), '=', size_t(raw.size()));
    const qsizetype equals = found ? static_cast<const char*>(found) - raw.data() : -1;
    if (!comment && equals > 0) {
        const QByteArrayView key = trimSpaces(raw.first(equals));
        if (!key.isEmpty())
            return {LineText::Entry, key, raw.sliced(equals + 1), false};
    }
    return {LineText::Other, {}, {}, trimmed.isEmpty()};
}

// The name of a header or the key of an entry as UTF-8, the form both
// tables hash.
QByteArray nameBytes(QByteArrayView raw) {
    if (isPrintableAscii(raw))
        return readAsciiLine(raw).name.toByteArray();
    return readLine(raw).name.toUtf8();
}

constexpr std::uint32_t SectionSeed = 0x5EC7104Eu;

std::uint32_t sectionHash(QByteArrayView name) {
    return static_cast<std::uint32_t>(qHash(name, SectionSeed));
}

std::uint32_t entryHash(QByteArrayView key, std::uint32_t sectionHash) {
    return static_cast<std::uint32_t>(qHash(key, size_t{sectionHash} * 0x9E3779B97F4A7C15ull + 1));
}

// Where a hash starts its probe in a table of the given size.
std::size_t home(std::uint32_t hash, std::size_t size) {
    return static_cast<std::size_t>((std::uint64_t{hash} * size) >> 32);
}

// The slot that holds what `same` accepts, or the empty slot where it
// would go. The table has at least one empty slot.
template <typename Slot, typename Same>
std::size_t probe(const std::vector<Slot>& table, std::uint32_t hash, Same same) {
    std::size_t at = home(hash, table.size());
    for (;;) {
        const Slot& slot = table[at];
        if (slot.isEmpty() || (slot.hash == hash && same(slot)))
            return at;
        if (++at == table.size())
            at = 0;
    }
}

template <typename Slot> std::vector<Slot> rehashed(const std::vector<Slot>& table, size_t size) {
    std::vector<Slot> grown(size);
    for (const Slot& slot : table) {
        if (slot.isEmpty())
            continue;
        std::size_t at = home(slot.hash, size);
        while (!grown[at].isEmpty())
            if (++at == size)
                at = 0;
        grown[at] = slot;
    }
    return grown;
}

// A table for this many entries stays below seven tenths full.
std::size_t tableSizeFor(std::size_t count) {
    return std::max<std::size_t>(16, count * 10 / 7 + 1);
}

} // namespace

QString IniFile::escapeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (needsCode(c) || isLoneSurrogate(text, i))
            appendCode(out, c);
        else if (c == u'@' && i == 0)
            out += QLatin1String("\\@");
        else
            out += QChar(c);
    }
    return out;
}

QString IniFile::unescapeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text.at(++i);
        if (next == u'n') {
            out += u'\n';
        } else if (next == u'r') {
            out += u'\r';
        } else if (next == u't') {
            out += u'\t';
        } else if (next == u'u' && i + 4 < text.size()) {
            int code = 0;
            bool ok = true;
            for (int k = 1; k <= 4 && ok; ++k) {
                const int digit = hexDigit(text.at(i + k));
                ok = digit >= 0;
                code = code * 16 + digit;
            }
            if (ok) {
                out += QChar(char16_t(code));
                i += 4;
            } else {
                out += next;
            }
        } else {
            out += next;
        }
    }
    return out;
}

IniFile IniFile::parse(const QByteArray& contents) {
    IniFile file;
    file.bytes_ = contents;
    const char* data = contents.constData();
    const auto size = static_cast<std::uint32_t>(contents.size());
    if (QByteArrayView(contents).startsWith(ByteOrderMark)) {
        file.byteOrderMark_ = true;
        file.begin_ = static_cast<std::uint32_t>(ByteOrderMark.size());
    }
    // A line that starts with "[" is most likely a header and any other
    // may be an entry; the tables grow if there are more.
    std::size_t lines = 0, headers = 0;
    for (const char* at = data + file.begin_; at < data + size;) {
        ++lines;
        headers += *at == '[';
        const void* end = std::memchr(at, '\n', size_t(data + size - at));
        if (!end)
            break;
        at = static_cast<const char*>(end) + 1;
    }
    file.sectionTable_.resize(tableSizeFor(headers + 1));
    file.entryTable_.resize(tableSizeFor(lines - headers));
    file.blocks_.reserve(headers + 1);
    const bool carriageReturns = std::memchr(data, '\r', size) != nullptr;

    // A large file's tables do not fit the caches: each hash goes into its
    // table some lines after its slot was asked for, so that the reads of
    // the slots overlap instead of waiting one by one.
    struct Pending {
        std::uint32_t hash;
        std::uint32_t at;
        bool isSection;
    };
    constexpr std::size_t Ahead = 16;
    Pending pending[Ahead];
    std::size_t pendingCount = 0, oldest = 0;
    const auto place = [&file](const Pending& p) {
        if (p.isSection)
            file.placeSection(p.hash, p.at);
        else
            file.placeEntry(p.hash, p.at);
    };
    const auto queue = [&](Pending p) {
        const std::vector<Slot>& table = p.isSection ? file.sectionTable_ : file.entryTable_;
        __builtin_prefetch(&table[home(p.hash, table.size())], 1);
        if (pendingCount < Ahead) {
            pending[(oldest + pendingCount++) % Ahead] = p;
            return;
        }
        place(pending[oldest]);
        pending[oldest] = p;
        oldest = (oldest + 1) % Ahead;
    };

    std::uint32_t sectionHashNow = 0; // of the block being read
    std::uint32_t insertAt = 0;       // after its last line that is not blank
    const auto closeBlock = [&] {
        if (!file.blocks_.empty())
            file.blocks_.back().insertAt = insertAt;
    };
    for (std::uint32_t start = file.begin_; start < size;) {
        std::uint32_t end = start;
        if (carriageReturns) {
            while (end < size && data[end] != '\n' && data[end] != '\r')
                ++end;
        } else {
            const void* found = std::memchr(data + start, '\n', size - start);
            end = found ? static_cast<std::uint32_t>(static_cast<const char*>(found) - data) : size;
        }
        std::uint32_t next = end < size ? end + 1 : end;
        if (end < size && data[end] == '\r' && next < size && data[next] == '\n')
            ++next;
        const QByteArrayView raw(data + start, end - start);

        LineText::Kind kind;
        QByteArrayView name;
        QByteArray decodedName;
        bool blank;
        if (isPrintableAscii(raw)) {
            const LineBytes line = readAsciiLine(raw);
            kind = line.kind;
            name = line.name;
            blank = line.blank;
        } else {
            const LineText line = readLine(raw);
            kind = line.kind;
            decodedName = line.name.toUtf8();
            name = decodedName;
            blank = line.blank;
            if (line.rewritten)
                file.rewritten_.push_back(start);
        }

        if (kind == LineText::Header) {
            closeBlock();
            sectionHashNow = sectionHash(name);
            file.blocks_.push_back(Block{start, next});
            queue({sectionHashNow, static_cast<std::uint32_t>(file.blocks_.size() - 1), true});
            insertAt = next;
            file.endsNonBlank_ = false;
            start = next;
            continue;
        }
        if (file.blocks_.empty()) {
            // Lines before the first header: a section without a name
            // and without a header.
            file.headerless_ = true;
            sectionHashNow = sectionHash({});
            file.blocks_.push_back(Block{start, start});
            queue({sectionHashNow, 0, true});
            insertAt = start;
        }
        file.endsNonBlank_ = !blank;
        if (!blank)
            insertAt = next;
        if (kind == LineText::Entry)
            queue({entryHash(name, sectionHashNow), start, false});
        start = next;
    }
    closeBlock();
    for (std::size_t i = 0; i < pendingCount; ++i)
        place(pending[(oldest + i) % Ahead]);
    return file;
}

namespace {

// Puts a slot into a table that grows to stay below seven tenths full.
template <typename Slot> void insertSlot(std::vector<Slot>& table, std::size_t& count, Slot slot) {
    if ((count + 1) * 10 > table.size() * 7)
        table = rehashed(table, tableSizeFor(2 * (count + 1)));
    std::size_t at = home(slot.hash, table.size());
    while (!table[at].isEmpty())
        if (++at == table.size())
            at = 0;
    table[at] = slot;
    ++count;
}

} // namespace

void IniFile::placeSection(std::uint32_t hash, std::uint32_t block) {
    // A section read again: new keys go to its last block.
    QByteArray name;
    bool named = false;
    const std::size_t at = probe(sectionTable_, hash, [&](const Slot& slot) {
        if (!named) {
            name = blockName(block);
            named = true;
        }
        return blockName(slot.at) == name;
    });
    if (sectionTable_[at].isEmpty())
        insertSlot(sectionTable_, sectionCount_, Slot{hash, block});
    else
        sectionTable_[at].at = block;
}

void IniFile::placeEntry(std::uint32_t hash, std::uint32_t line) {
    // The last line of each key counts.
    const std::size_t at = probe(entryTable_, hash, [&](const Slot& slot) {
        if (nameBytes(lineAt(slot.at)) != nameBytes(lineAt(line)))
            return false;
        const std::uint32_t block = blockOf(line), other = blockOf(slot.at);
        return block == other || blockName(block) == blockName(other);
    });
    if (entryTable_[at].isEmpty())
        insertSlot(entryTable_, entryCount_, Slot{hash, line});
    else
        entryTable_[at].at = line;
}

QByteArrayView IniFile::lineAt(std::uint32_t offset) const {
    const char* data = bytes_.constData();
    const auto size = static_cast<std::uint32_t>(bytes_.size());
    std::uint32_t end = offset;
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    return QByteArrayView(data + offset, end - offset);
}

std::uint32_t IniFile::nextLine(std::uint32_t offset) const {
    const char* data = bytes_.constData();
    const auto size = static_cast<std::uint32_t>(bytes_.size());
    std::uint32_t next = offset + static_cast<std::uint32_t>(lineAt(offset).size());
    if (next < size && data[next] == '\r' && next + 1 < size && data[next + 1] == '\n')
        return next + 2;
    return next < size ? next + 1 : next;
}

std::uint32_t IniFile::blockOf(std::uint32_t line) const {
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), line,
                         [](std::uint32_t at, const Block& b) { return at < b.start; });
    return static_cast<std::uint32_t>(after - blocks_.begin() - 1);
}

QByteArray IniFile::blockName(std::uint32_t block) const {
    if (block == 0 && headerless_)
        return QByteArray();
    return nameBytes(lineAt(blocks_[block].start));
}

QString IniFile::sectionName(std::uint32_t section) const {
    if (section & Added)
        return addedSections_[section & ~Added].name;
    if (section == 0 && headerless_)
        return QString();
    return readLine(lineAt(blocks_[section].start)).name;
}

QString IniFile::entrySection(const Slot& slot) const {
    if (slot.at & Added)
        return sectionName(added_[slot.at & ~Added].section);
    return sectionName(blockOf(slot.at));
}

QString IniFile::entryKey(const Slot& slot) const {
    if (slot.at & Added)
        return added_[slot.at & ~Added].key;
    return readLine(lineAt(slot.at)).name;
}

IniFile::Value IniFile::originalValue(std::uint32_t line) const {
    const QByteArrayView raw = lineAt(line);
    if (isPrintableAscii(raw))
        return parseValue(QString::fromLatin1(readAsciiLine(raw).value));
    return parseValue(readLine(raw).value);
}

std::uint32_t IniFile::findSection(const QString& name, std::uint32_t hash) const {
    if (sectionTable_.empty())
        return None;
    const std::size_t at =
        probe(sectionTable_, hash, [&](const Slot& slot) { return sectionName(slot.at) == name; });
    return sectionTable_[at].at;
}

const IniFile::Slot* IniFile::findEntry(const QString& section, std::uint32_t sectionHash,
                                        const QString& key) const {
    if (entryTable_.empty())
        return nullptr;
    const std::uint32_t hash = entryHash(key.toUtf8(), sectionHash);
    const std::size_t at = probe(entryTable_, hash, [&](const Slot& slot) {
        return entryKey(slot) == key && entrySection(slot) == section;
    });
    return entryTable_[at].isEmpty() ? nullptr : &entryTable_[at];
}

std::uint32_t IniFile::newSection(const QString& name, std::uint32_t hash) {
    const bool hasHeader = !name.isEmpty() || !blocks_.empty() || !addedSections_.empty();
    // A blank line between sections, as a person would write it; a new
    // key at the end of the text counts as blank.
    if (hasHeader && addedSections_.empty() && endsNonBlank_ && !addedAtEnd_)
        blankBeforeAdded_ = true;
    addedSections_.push_back(AddedSection{name, hasHeader});
    const std::uint32_t section = Added | static_cast<std::uint32_t>(addedSections_.size() - 1);
    insertSlot(sectionTable_, sectionCount_, Slot{hash, section});
    return section;
}

std::optional<IniFile::Value> IniFile::value(const QString& section, const QString& key) const {
    const Slot* slot = findEntry(section, sectionHash(section.toUtf8()), key);
    if (!slot)
        return std::nullopt;
    if (slot->at & Added)
        return added_[slot->at & ~Added].value;
    const auto changed = changed_.constFind(slot->at);
    if (changed != changed_.constEnd())
        return *changed;
    return originalValue(slot->at);
}

bool IniFile::set(const QString& section, const QString& key, const Value& value) {
    const std::uint32_t hash = sectionHash(section.toUtf8());
    if (const Slot* slot = findEntry(section, hash, key)) {
        if (slot->at & Added) {
            AddedEntry& entry = added_[slot->at & ~Added];
            if (entry.value == value)
                return false;
            entry.value = value;
            return true;
        }
        const auto changed = changed_.constFind(slot->at);
        const Value now = changed != changed_.constEnd() ? *changed : originalValue(slot->at);
        if (now == value)
            return false;
        changed_.insert(slot->at, value);
        return true;
    }
    std::uint32_t id = findSection(section, hash);
    if (id == None)
        id = newSection(section, hash);
    // New keys go after the section's last line that is not blank.
    const bool read = !(id & Added);
    const std::uint32_t insertAt = read ? blocks_[id].insertAt : 0;
    if (read && insertAt == static_cast<std::uint32_t>(bytes_.size()))
        addedAtEnd_ = true;
    added_.push_back(AddedEntry{id, insertAt, key, value});
    insertSlot(
        entryTable_, entryCount_,
        Slot{entryHash(key.toUtf8(), hash), Added | static_cast<std::uint32_t>(added_.size() - 1)});
    return true;
}

bool IniFile::setText(const QString& section, const QString& key, const QString& text) {
    return set(section, key, Value{false, text, {}});
}

bool IniFile::setBlock(const QString& section, const QString& key, const QByteArray& block) {
    return set(section, key, Value{true, {}, block});
}

void IniFile::appendLines(QByteArray& out, std::uint32_t from, std::uint32_t to) const {
    if (from >= to)
        return;
    const char* data = bytes_.constData();
    // Whole lines that already end in LF go as they are.
    if (data[to - 1] == '\n' && !std::memchr(data + from, '\r', to - from)) {
        out.append(data + from, to - from);
        return;
    }
    for (std::uint32_t at = from; at < to; at = nextLine(at)) {
        out += lineAt(at);
        out += '\n';
    }
}

QByteArray IniFile::serialize() const {
    const auto size = static_cast<std::uint32_t>(bytes_.size());
    // The lines that are written otherwise than they stood, and the new
    // keys of sections that were read, in the order of the text.
    std::vector<std::uint32_t> rewritten = rewritten_;
    for (auto it = changed_.constBegin(); it != changed_.constEnd(); ++it)
        rewritten.push_back(it.key());
    std::sort(rewritten.begin(), rewritten.end());
    rewritten.erase(std::unique(rewritten.begin(), rewritten.end()), rewritten.end());
    std::vector<std::uint32_t> inserted;
    std::vector<std::vector<std::uint32_t>> ofAddedSection(addedSections_.size());
    for (std::uint32_t i = 0; i < added_.size(); ++i) {
        if (added_[i].section & Added)
            ofAddedSection[added_[i].section & ~Added].push_back(i);
        else
            inserted.push_back(i);
    }
    std::stable_sort(inserted.begin(), inserted.end(), [this](std::uint32_t a, std::uint32_t b) {
        return added_[a].insertAt < added_[b].insertAt;
    });

    QByteArray out;
    out.reserve(qsizetype(size) + 64 * qsizetype(rewritten.size() + added_.size()) + 64);
    if (byteOrderMark_)
        out += ByteOrderMark;
    const auto writeEntry = [&out](const AddedEntry& entry) {
        out += entryLine(entry.key, entry.value);
        out += '\n';
    };
    std::uint32_t at = begin_;
    std::size_t r = 0, n = 0;
    for (;;) {
        const std::uint32_t next =
            std::min(r < rewritten.size() ? rewritten[r] : size,
                     n < inserted.size() ? added_[inserted[n]].insertAt : size);
        appendLines(out, at, next);
        at = next;
        for (; n < inserted.size() && added_[inserted[n]].insertAt == at; ++n)
            writeEntry(added_[inserted[n]]);
        if (r < rewritten.size() && rewritten[r] == at) {
            const LineText line = readLine(lineAt(at));
            if (line.kind == LineText::Header) {
                out += "[" + codeControls(line.name).toUtf8() + "]";
            } else if (line.kind == LineText::Entry) {
                const auto changed = changed_.constFind(at);
                out += entryLine(
                    line.name, changed != changed_.constEnd() ? *changed : parseValue(line.value));
            } else {
                out += codeControls(line.trimmed).toUtf8();
            }
            out += '\n';
            at = nextLine(at);
            ++r;
            continue;
        }
        if (at >= size)
            break;
    }
    if (blankBeforeAdded_)
        out += '\n';
    for (std::size_t i = 0; i < addedSections_.size(); ++i) {
        if (addedSections_[i].hasHeader)
            out += "[" + addedSections_[i].name.toUtf8() + "]\n";
        for (const std::uint32_t entry : ofAddedSection[i])
            writeEntry(added_[entry]);
    }
    return out;
}
