// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/inifile.h"

#include "platform/files/textlines.h"

#include <algorithm>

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

bool isBlank(const QByteArray& raw) {
    for (const char c : raw)
        if (c != ' ' && c != '\t')
            return false;
    return true;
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
    QByteArrayView bytes(contents);
    if (bytes.startsWith(ByteOrderMark)) {
        file.byteOrderMark_ = true;
        bytes = bytes.sliced(ByteOrderMark.size());
    }
    QString section;
    const std::vector<QByteArrayView> lines = TextLines::split(bytes);
    // At most one entry or section per line: no rehashing on the way.
    file.entries_.reserve(qsizetype(lines.size()));
    for (const QByteArrayView rawView : lines) {
        Line line;
        line.raw = rawView.toByteArray();
        const QString text = TextLines::decode(rawView);
        const QString trimmed = text.trimmed();
        // Control characters are never written raw, not even in a line
        // that is otherwise kept as it stood: such a line is written again
        // without the spaces round it, which may be controls too.
        const bool holdsControl = holdsCodeCharacter(text);
        if (holdsControl)
            line.raw = codeControls(trimmed).toUtf8();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            Block block{section, line.raw, {}};
            // A header from another code page is written again in UTF-8.
            if (!TextLines::isValidUtf8(rawView) || holdsControl)
                block.header = "[" + codeControls(section).toUtf8() + "]";
            file.lastBlock_.insert(section, qsizetype(file.blocks_.size()));
            file.blocks_.push_back(std::move(block));
            continue;
        }
        const qsizetype equals = text.indexOf(u'=');
        const bool comment = trimmed.startsWith(u';') || trimmed.startsWith(u'#');
        if (!comment && equals > 0) {
            line.key = text.left(equals).trimmed();
            if (!line.key.isEmpty()) {
                line.isEntry = true;
                line.value = parseValue(text.mid(equals + 1));
                // An entry from another code page is written again in UTF-8.
                line.keepRaw = TextLines::isValidUtf8(rawView) && !holdsControl;
            }
        }
        file.addLine(section, std::move(line));
    }
    return file;
}

qsizetype IniFile::blockFor(const QString& section) {
    const auto found = lastBlock_.constFind(section);
    if (found != lastBlock_.constEnd())
        return *found;
    Block block;
    block.section = section;
    if (!section.isEmpty() || !blocks_.empty()) {
        block.header = "[" + section.toUtf8() + "]";
        // A blank line between sections, as a person would write it.
        if (!blocks_.empty() && !blocks_.back().lines.empty() &&
            !isBlank(blocks_.back().lines.back().raw))
            blocks_.back().lines.push_back(Line{});
    }
    blocks_.push_back(std::move(block));
    lastBlock_.insert(section, qsizetype(blocks_.size() - 1));
    return qsizetype(blocks_.size() - 1);
}

void IniFile::addLine(const QString& section, Line line) {
    const qsizetype b = blockFor(section);
    Block& block = blocks_[size_t(b)];
    if (line.isEntry)
        entries_.insert({section, line.key}, Place{b, qsizetype(block.lines.size())});
    block.lines.push_back(std::move(line));
}

QByteArray IniFile::serialize() const {
    QByteArray out;
    if (byteOrderMark_)
        out += ByteOrderMark;
    for (const Block& block : blocks_) {
        if (!block.header.isEmpty()) {
            out += block.header;
            out += '\n';
        }
        for (const Line& line : block.lines) {
            out += line.isEntry && !line.keepRaw ? entryLine(line.key, line.value) : line.raw;
            out += '\n';
        }
    }
    return out;
}

std::optional<IniFile::Value> IniFile::value(const QString& section, const QString& key) const {
    const auto found = entries_.constFind({section, key});
    if (found == entries_.constEnd())
        return std::nullopt;
    return blocks_[size_t(found->block)].lines[size_t(found->line)].value;
}

bool IniFile::set(const QString& section, const QString& key, const Value& value) {
    const auto found = entries_.constFind({section, key});
    if (found != entries_.constEnd()) {
        Line& line = blocks_[size_t(found->block)].lines[size_t(found->line)];
        if (line.value == value)
            return false;
        line.value = value;
        line.keepRaw = false;
        return true;
    }
    const qsizetype b = blockFor(section);
    std::vector<Line>& lines = blocks_[size_t(b)].lines;
    // New keys go after the section's last line that is not blank; the
    // blank lines that shift hold no entry.
    qsizetype at = qsizetype(lines.size());
    while (at > 0 && !lines[size_t(at - 1)].isEntry && isBlank(lines[size_t(at - 1)].raw))
        --at;
    Line line;
    line.isEntry = true;
    line.key = key;
    line.value = value;
    lines.insert(lines.begin() + at, std::move(line));
    entries_.insert({section, key}, Place{b, at});
    return true;
}

bool IniFile::setText(const QString& section, const QString& key, const QString& text) {
    return set(section, key, Value{false, text, {}});
}

bool IniFile::setBlock(const QString& section, const QString& key, const QByteArray& block) {
    return set(section, key, Value{true, {}, block});
}
