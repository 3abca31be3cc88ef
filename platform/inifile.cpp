/*
 * Turns INI text into sections of entries and back, keeping both in the order in which they first
 * appeared. Parsing and the setters share one lookup that adds what is missing, so a section split
 * in two is joined and a repeated key takes its last value. Escaping keeps line breaks inside a
 * text from ending its line and keeps a text from being taken for a block. Comments and lines
 * without a key are not stored, so writing the result back drops them.
 */
#include "platform/inifile.h"

#include <QStringList>

namespace {

QString escapeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\n')
            out += QLatin1String("\\n");
        else if (c == u'\r')
            out += QLatin1String("\\r");
        else if (c == u'@' && i == 0)
            out += QLatin1String("\\@");
        else
            out += c;
    }
    return out;
}

QString unescapeText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash at the very end has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // Steps over the escaped character, so that the second of two backslashes does not begin
        // another escape.
        const QChar next = text.at(++i);
        if (next == u'n')
            out += u'\n';
        else if (next == u'r')
            out += u'\r';
        else
            out += next;
    }
    return out;
}

const QLatin1String BlockPrefix("@Block(");

} // namespace

IniFile IniFile::parse(const QByteArray& contents) {
    IniFile file;
    // Entries before the first header go into a section with an empty name.
    QString section;
    const QStringList lines = QString::fromUtf8(contents).split(u'\n');
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf(u'=');
        // The first equals sign divides the line, so "a=b=c" is key "a" with the text "b=c"; at
        // position 0 there would be no key.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Not trimmed, so spaces around a text survive.
        const QString raw = line.mid(equals + 1);
        if (raw.startsWith(BlockPrefix) && raw.endsWith(u')')) {
            const QString hex = raw.mid(BlockPrefix.size(), raw.size() - BlockPrefix.size() - 1);
            file.setBlock(section, key, QByteArray::fromHex(hex.toLatin1()));
        } else {
            file.setText(section, key, unescapeText(raw));
        }
    }
    return file;
}

QByteArray IniFile::serialize() const {
    QString out;
    for (const Section& section : sections_) {
        if (!out.isEmpty())
            out += u'\n';
        out += u'[' + section.name + QLatin1String("]\n");
        for (const Entry& e : section.entries) {
            out += e.key + u'=';
            if (e.value.isBlock)
                out += BlockPrefix + QString::fromLatin1(e.value.block.toHex()) + u')';
            else
                out += escapeText(e.value.text);
            out += u'\n';
        }
    }
    return out.toUtf8();
}

std::optional<IniFile::Value> IniFile::value(const QString& section, const QString& key) const {
    for (const Section& s : sections_) {
        if (s.name != section)
            continue;
        for (const Entry& e : s.entries)
            if (e.key == key)
                return e.value;
    }
    // Nothing, unlike an empty text, means that the entry is missing.
    return std::nullopt;
}

// Use the returned reference at once: adding another section or entry may move the stored ones.
IniFile::Entry& IniFile::entry(const QString& section, const QString& key) {
    auto s = std::find_if(sections_.begin(), sections_.end(),
                          [&](const Section& candidate) { return candidate.name == section; });
    if (s == sections_.end()) {
        sections_.push_back(Section{section, {}});
        // Taken anew, because push_back may invalidate the old iterator.
        s = sections_.end() - 1;
    }
    auto e = std::find_if(s->entries.begin(), s->entries.end(),
                          [&](const Entry& candidate) { return candidate.key == key; });
    if (e == s->entries.end()) {
        s->entries.push_back(Entry{key, {}});
        e = s->entries.end() - 1;
    }
    return *e;
}

void IniFile::setText(const QString& section, const QString& key, const QString& text) {
    // Replaces the whole value, so an entry that held a block becomes a text.
    entry(section, key).value = Value{false, text, {}};
}

void IniFile::setBlock(const QString& section, const QString& key, const QByteArray& block) {
    entry(section, key).value = Value{true, {}, block};
}
