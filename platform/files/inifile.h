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
// A profile may be large, so it is kept as the bytes that were read plus
// two open-addressed tables of offsets into them, one for the sections
// and one for the entries; an entry is decoded when it is asked for, and
// only what changed is held apart. Lookups cost the same in a file of any
// size, and memory stays a small multiple of the file's size.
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

    struct Section {
        std::uint32_t header = None; // offset of its first header line, None before any
        std::uint32_t insertAt = 0;  // new keys go before the line at this offset
    };
    struct AddedSection {
        QString name;
        bool hasHeader = true;
    };
    struct AddedEntry {
        std::uint32_t section = 0;
        std::uint32_t insertAt = 0; // for a section that was read
        QString key;
        Value value;
    };
    struct EntrySlot {
        std::uint32_t hash = 0;
        std::uint32_t line = None; // a line's offset, or Added | index into added_
        std::uint32_t section = 0;
        bool isEmpty() const { return line == None; }
    };
    struct SectionSlot {
        std::uint32_t hash = 0;
        std::uint32_t section = None;
        bool isEmpty() const { return section == None; }
    };

    QByteArrayView lineAt(std::uint32_t offset) const;
    std::uint32_t nextLine(std::uint32_t offset) const;
    QString sectionName(std::uint32_t section) const;
    QString entryKey(const EntrySlot& slot) const;
    Value originalValue(std::uint32_t line) const;

    std::uint32_t findSection(const QString& name, std::uint32_t hash) const;
    const EntrySlot* findEntry(std::uint32_t section, const QString& key) const;
    std::uint32_t addSection(Section section, std::uint32_t hash);
    void addEntry(EntrySlot entry);
    std::uint32_t newSection(const QString& name, std::uint32_t hash);
    bool set(const QString& section, const QString& key, const Value& value);
    void appendLines(QByteArray& out, std::uint32_t from, std::uint32_t to) const;

    QByteArray bytes_;        // as read, the byte-order mark included
    std::uint32_t begin_ = 0; // where the text begins, after the mark
    std::vector<Section> sections_;
    std::vector<SectionSlot> sectionTable_;
    std::size_t sectionCount_ = 0;
    std::vector<EntrySlot> entryTable_;
    std::size_t entryCount_ = 0;
    // Offsets of lines read that are not written back as they stood:
    // entries and headers from another code page, lines with controls.
    std::vector<std::uint32_t> rewritten_;
    QHash<std::uint32_t, Value> changed_; // by the offset of the entry's line
    std::vector<AddedSection> addedSections_;
    std::vector<AddedEntry> added_;
    bool hasBlocks_ = false;        // a section or a line was read
    bool endsNonBlank_ = false;     // the text's last line is not blank
    bool addedAtEnd_ = false;       // a new key follows the text's last line
    bool blankBeforeAdded_ = false; // a blank line goes before the first new section
    bool byteOrderMark_ = false;
};
