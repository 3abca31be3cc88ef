/*
 * Reads and writes single entries of an INI file, parsing the whole file on each call. A read goes
 * through load(), which gives an empty IniFile when the store is closed or the file cannot be
 * opened, so that the caller gets its default. A write loads the contents, changes one entry and
 * hands the whole to store(). Only the path and the open flag last between calls; without open(),
 * writes return false.
 */
#include "platform/profilestore.h"

#include "platform/characters.h"
#include "platform/inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <limits>

bool ProfileStore::open(const QString& path) {
    path_ = path;
    open_ = true;
    const QFileInfo info(path);
    // A file that does not exist yet is no failure: the first write can create it.
    return !info.exists() || info.isReadable();
}

void ProfileStore::close() {
    open_ = false;
}

IniFile ProfileStore::load() const {
    if (!open_)
        return {};
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return IniFile::parse(file.readAll());
}

bool ProfileStore::store(const IniFile& contents) {
    if (!open_)
        return false;
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(contents.serialize());
    // QSaveFile remembers a failed write, so commit() reports it too and leaves the old file in
    // place.
    return file.commit();
}

int ProfileStore::leadingInteger(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    long long value = 0;
    // isDigit() also accepts digits of other scripts; the limit of 128 leaves '0' to '9', for
    // which the subtraction gives the digit's value.
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        value = value * 10 + (t[i].unicode() - u'0');
        // Clamping after each digit keeps value from overflowing, however long the text is:
        // "99999999999" gives 2147483647, and with a minus sign -2147483647.
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max();
    }
    return static_cast<int>(negative ? -value : value);
}

int ProfileStore::readNumber(const QString& application, const QString& key,
                             int defaultValue) const {
    const auto value = load().value(application, key);
    if (!value)
        return defaultValue;
    // An entry that holds a block counts as present but not numeric, so it gives 0 and not the
    // default.
    if (value->isBlock)
        return 0;
    return leadingInteger(value->text);
}

QString ProfileStore::readText(const QString& application, const QString& key,
                               const QString& defaultValue, int bufferSize) const {
    const auto value = load().value(application, key);
    // A block entry gives the default here, and the default is cut to the buffer size as well.
    QString text = value && !value->isBlock ? value->text : defaultValue;
    return Characters::cut(text, bufferSize - 1);
}

std::optional<QByteArray> ProfileStore::readBlock(const QString& application, const QString& key,
                                                  int size) const {
    const auto value = load().value(application, key);
    if (!value || !value->isBlock || value->block.size() != size)
        return std::nullopt;
    return value->block;
}

bool ProfileStore::writeText(const QString& application, const QString& key, const QString& text) {
    IniFile file = load();
    file.setText(application, key, text);
    return store(file);
}

bool ProfileStore::writeNumber(const QString& application, const QString& key, int value) {
    return writeText(application, key, QString::number(value));
}

bool ProfileStore::writeBlock(const QString& application, const QString& key,
                              const QByteArray& block) {
    IniFile file = load();
    file.setBlock(application, key, block);
    return store(file);
}
