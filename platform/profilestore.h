#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class IniFile;

// A private profile: texts and blocks of bytes by application name and
// key, kept in an INI file. Nothing is cached: every read reads the file
// and every write rewrites it (atomically, through a temporary file).
class ProfileStore {
public:
    // Remembers the file; false when it exists but cannot be read. The
    // store is usable either way: reads of an unreadable file give their
    // defaults and writes that fail are ignored by the callers.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return open_; }
    QString path() const { return path_; }

    // The entry's text as a decimal number (the longest leading integer,
    // 0 for an empty or non-numeric text); the default when it is missing.
    int readNumber(const QString& application, const QString& key, int defaultValue) const;
    // At most bufferSize - 1 characters of the entry's text.
    QString readText(const QString& application, const QString& key, const QString& defaultValue,
                     int bufferSize) const;
    // The stored block when it exists and has exactly the given size.
    std::optional<QByteArray> readBlock(const QString& application, const QString& key,
                                        int size) const;

    bool writeText(const QString& application, const QString& key, const QString& text);
    bool writeNumber(const QString& application, const QString& key, int value);
    bool writeBlock(const QString& application, const QString& key, const QByteArray& block);

    // The integer rule of readNumber, for texts from elsewhere.
    static int leadingInteger(const QString& text);

private:
    IniFile load() const;
    bool store(const IniFile& file);

    QString path_;
    bool open_ = false;
};
