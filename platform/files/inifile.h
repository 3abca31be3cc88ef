// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The text form of a profile: sections of key=value lines. A value is a
// text or, written as @Block(hex digits), a block of bytes. Texts escape
// the backslash, control characters and a leading "@" with a backslash,
// so any text survives a round trip on one line and the file stays
// editable by hand.
//
// The file is kept line by line as it was read: comments, blank lines and
// lines that are not understood are written back as they stood, and so is
// every entry that did not change, except that a control character (NUL
// among them) is never written raw but always in its escaped form. Lookups go through an index, so
// reading or writing one entry costs the same in a file of any size.
class IniFile {
public:
    struct Value {
        bool isBlock = false;
        QString text;
        QByteArray block;
        bool operator==(const Value& other) const = default;
    };

    static IniFile parse(const QByteArray& contents);
    QByteArray serialize() const;

    std::optional<Value> value(const QString& section, const QString& key) const;
    // True when the entry was new or held something else.
    bool setText(const QString& section, const QString& key, const QString& text);
    bool setBlock(const QString& section, const QString& key, const QByteArray& block);

    static QString escapeText(const QString& text);
    static QString unescapeText(const QString& text);

private:
    struct Line {
        QByteArray raw;       // as read, without its line end
        bool isEntry = false; // otherwise written back as raw
        bool keepRaw = false; // an entry that is written back as raw
        QString key;
        Value value;
    };
    struct Block {
        QString section;
        QByteArray header; // "[name]" as read; empty before the first header
        std::vector<Line> lines;
    };
    struct Place {
        qsizetype block = 0;
        qsizetype line = 0;
    };
    using EntryKey = std::pair<QString, QString>;

    void addLine(const QString& section, Line line);
    bool set(const QString& section, const QString& key, const Value& value);
    qsizetype blockFor(const QString& section);

    std::vector<Block> blocks_;
    QHash<QString, qsizetype> lastBlock_; // a section's last block: where new keys go
    QHash<EntryKey, Place> entries_;      // the last line of each key counts
    bool byteOrderMark_ = false;
};
