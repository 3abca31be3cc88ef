#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// The text form of a profile: sections of key=value lines. A value is a
// text or, written as @Block(hex digits), a block of bytes. Texts escape
// the backslash, line breaks and a leading "@" with a backslash, so any
// text survives a round trip and the file stays editable by hand.
class IniFile {
public:
    struct Value {
        bool isBlock = false;
        QString text;
        QByteArray block;
    };

    static IniFile parse(const QByteArray& contents);
    QByteArray serialize() const;

    std::optional<Value> value(const QString& section, const QString& key) const;
    void setText(const QString& section, const QString& key, const QString& text);
    void setBlock(const QString& section, const QString& key, const QByteArray& block);

private:
    struct Entry {
        QString key;
        Value value;
    };
    struct Section {
        QString name;
        std::vector<Entry> entries;
    };
    Entry& entry(const QString& section, const QString& key);

    std::vector<Section> sections_;
};
