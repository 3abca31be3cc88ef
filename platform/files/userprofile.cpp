// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/userprofile.h"

#include "platform/files/inifile.h"
#include "platform/files/profilestore.h"
#include "platform/files/regularfile.h"
#include "platform/system/characters.h"
#include "platform/system/errorline.h"

#include <QFile>
#include <QLocale>
#include <mutex>
#include <sys/stat.h>

namespace {

// Asked for at each lookup; an unset variable gives an empty path, which refresh takes as no file.
QString overridePath() {
    return qEnvironmentVariable(UserProfile::OverrideVariable);
}

// The value the locale gives for a key, or nothing.
QString text(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Entries are compared by the text of both section and key. An entry that the locale cannot answer
// gives nothing, which lets the caller's default through.
std::optional<QString> fromLocale(const UserProfileEntry& entry) {
    if (entry == UserProfileKey::Country)
        return QString::number(UserProfile::localeCountryCode());
    if (entry == UserProfileKey::DateOrder)
        return QString::number(UserProfile::localeDateOrder());
    if (entry == UserProfileKey::DateSeparator)
        return UserProfile::localeDateSeparator();
    return std::nullopt;
}

// The override file as last read, and what it was then: it is read again
// only when it is another file or has changed.
struct OverrideCache {
    QString path;
    // False for an empty path or a failed stat; the file details below then do not count in the
    // comparison.
    bool present = false;
    dev_t device = 0;
    // Together with the device this names the file itself, so a file put in its place by a rename
    // is noticed even at equal size.
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The status change time also moves when a program sets the modification time back after an
    // edit.
    timespec changed{};
    IniFile contents;
    int reads = 0;
};

// Guards the cache; whoever calls cache() holds it for as long as the reference is used.
std::mutex cacheMutex;

OverrideCache& cache() {
    static OverrideCache instance;
    return instance;
}

bool sameTime(const timespec& a, const timespec& b) {
    // Nanoseconds count too, so two writes within one second can be told apart.
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Brings the cache up to date with the file; the caller holds the mutex.
void refresh(OverrideCache& cached, const QString& path) {
    struct stat info {};
    const bool present = !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (cached.path == path && cached.present == present &&
        (!present || (cached.device == info.st_dev && cached.inode == info.st_ino &&
                      cached.size == info.st_size && sameTime(cached.modified, info.st_mtim) &&
                      sameTime(cached.changed, info.st_ctim))))
        return;
    // Everything but the read count starts afresh, so entries of an earlier file do not linger.
    // The details kept are from before the read: if the file is written in between, the next
    // lookup sees a difference and reads again.
    cached = OverrideCache{path,         present,      info.st_dev, info.st_ino, info.st_size,
                           info.st_mtim, info.st_ctim, IniFile(),   cached.reads};
    if (!present)
        return;
    ++cached.reads;
    // A file that is refused leaves the contents empty but its details stay in the cache, so the
    // message comes once for each state of the file, not at each lookup.
    const RegularFile::Contents file = RegularFile::read(path, ProfileStore::MaximumFileSize);
    if (file.status == RegularFile::Status::Read)
        cached.contents = IniFile::parse(file.bytes);
    else
        ErrorLine::write(
            stderr,
            QStringLiteral("%1: %2; the user profile there is not read").arg(path, file.reason));
}

std::optional<QString> fromOverride(const UserProfileEntry& entry) {
    const std::lock_guard<std::mutex> hold(cacheMutex);
    OverrideCache& cached = cache();
    refresh(cached, overridePath());
    const auto value = cached.contents.value(text(entry.application), text(entry.key));
    if (!value)
        return std::nullopt;
    // A block has no text, yet it counts as stored: the empty result keeps the locale and the
    // default from being used.
    return value->isBlock ? QString() : value->text;
}

} // namespace

int UserProfile::overrideFileReads() {
    const std::lock_guard<std::mutex> hold(cacheMutex);
    return cache().reads;
}

int UserProfile::readNumber(const UserProfileEntry& entry, int defaultValue) {
    // A stored entry wins even when it is not a number: it then gives 0, not the default.
    if (const auto stored = fromOverride(entry))
        return ProfileStore::leadingInteger(*stored);
    if (const auto local = fromLocale(entry))
        return ProfileStore::leadingInteger(*local);
    return defaultValue;
}

QString UserProfile::readText(const UserProfileEntry& entry, const QString& defaultValue,
                              int bufferSize) {
    QString value = defaultValue;
    if (const auto stored = fromOverride(entry))
        value = *stored;
    else if (const auto local = fromLocale(entry))
        value = *local;
    // The cut applies to the default as well as to stored and locale values.
    return Characters::cut(value, bufferSize - 1);
}

int UserProfile::localeCountryCode() {
    // International dialling codes, the form the national settings use.
    switch (QLocale::system().territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
        return 1;
    case QLocale::Netherlands:
        return 31;
    case QLocale::Belgium:
        return 32;
    case QLocale::France:
        return 33;
    case QLocale::Spain:
        return 34;
    case QLocale::Italy:
        return 39;
    case QLocale::Switzerland:
        return 41;
    case QLocale::Austria:
        return 43;
    case QLocale::UnitedKingdom:
        return 44;
    case QLocale::Denmark:
        return 45;
    case QLocale::Sweden:
        return 46;
    case QLocale::Norway:
        return 47;
    case QLocale::Germany:
        return 49;
    case QLocale::Mexico:
        return 52;
    case QLocale::Argentina:
        return 54;
    case QLocale::Australia:
        return 61;
    case QLocale::Finland:
        return 358;
    default:
        // Still an answer: readNumber returns this 0 for a territory not listed above, not its
        // default.
        return 0;
    }
}

// Compares where the letters first stand in the short format. "yyyy-MM-dd" gives 2, "dd/MM/yy"
// gives 1 and "M/d/yy" gives 0.
int UserProfile::localeDateOrder() {
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    const int day = format.indexOf(u'd');
    const int month = format.indexOf(u'M');
    const int year = format.indexOf(u'y');
    // A missing letter has index -1, so a day or month that is absent does not stop the year from
    // being first.
    if (year >= 0 && (day < 0 || year < day) && (month < 0 || year < month))
        return 2;
    if (day >= 0 && month >= 0 && day < month)
        return 1;
    return 0;
}

QString UserProfile::localeDateSeparator() {
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The first character that is neither letter nor space is taken, and just that one: "dd.MM.yy"
    // gives "." and "d. M. yyyy" does too.
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return QString(c);
    return QStringLiteral("/");
}
