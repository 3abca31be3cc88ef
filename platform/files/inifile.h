// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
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
// among them) is never written raw but always in its escaped form.
//
// A profile may be large, so it is kept as the bytes that were read, the
// offsets of its blocks (a header and the lines up to the next) and two
// open-addressed tables of hashes and offsets, one for the sections and
// one for the entries, keyed by section name and key; an entry is decoded
// when it is asked for, and only what changed is held apart. Lookups cost
// the same in a file of any size, and memory stays a small multiple of the
// file's size.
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
    static constexpr std::uint32_t None = UINT32_MAX;
    // Marks an entry or a section that is not in the bytes read.
    static constexpr std::uint32_t Added = 1u << 31;

    struct Block {
        std::uint32_t start = 0;    // its header line, or where the text begins
        std::uint32_t insertAt = 0; // new keys go before the line at this offset
    };
    struct AddedSection {
        QString name;
        bool hasHeader = true;
    };
    struct AddedEntry {
        std::uint32_t section = 0;  // the section's last block, or Added | its index
        std::uint32_t insertAt = 0; // in a section that was read
        QString key;
        Value value;
    };
    // Sections: their last block, or Added | index into addedSections_.
    // Entries: the offset of their line, or Added | index into added_.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t at = None;
        bool isEmpty() const { return at == None; }
    };

    QByteArrayView lineAt(std::uint32_t offset) const;
    std::uint32_t nextLine(std::uint32_t offset) const;
    std::uint32_t blockOf(std::uint32_t line) const;
    QByteArray blockName(std::uint32_t block) const;
    QString sectionName(std::uint32_t section) const;
    QString entrySection(const Slot& slot) const;
    QString entryKey(const Slot& slot) const;
    Value originalValue(std::uint32_t line) const;

    std::uint32_t findSection(const QString& name, std::uint32_t hash) const;
    const Slot* findEntry(const QString& section, std::uint32_t sectionHash,
                          const QString& key) const;
    void placeSection(std::uint32_t hash, std::uint32_t block);
    void placeEntry(std::uint32_t hash, std::uint32_t line);
    std::uint32_t newSection(const QString& name, std::uint32_t hash);
    bool set(const QString& section, const QString& key, const Value& value);
    void appendLines(QByteArray& out, std::uint32_t from, std::uint32_t to) const;

    QByteArray bytes_;        // as read, the byte-order mark included
    std::uint32_t begin_ = 0; // where the text begins, after the mark
    std::vector<Block> blocks_;
    bool headerless_ = false; // the first block holds the lines before any header
    std::vector<Slot> sectionTable_;
    std::size_t sectionCount_ = 0;
    std::vector<Slot> entryTable_;
    std::size_t entryCount_ = 0;
    // Offsets of lines read that are not written back as they stood:
    // entries and headers from another code page, lines with controls.
    std::vector<std::uint32_t> rewritten_;
    QHash<std::uint32_t, Value> changed_; // by the offset of the entry's line
    std::vector<AddedSection> addedSections_;
    std::vector<AddedEntry> added_;
    bool endsNonBlank_ = false;     // the text's last line is not blank
    bool addedAtEnd_ = false;       // a new key follows the text's last line
    bool blankBeforeAdded_ = false; // a blank line goes before the first new section
    bool byteOrderMark_ = false;
};
