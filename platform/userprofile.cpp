/*
 * Answers profile questions from three sources in turn: the override file, the system's locale and
 * the caller's default. Both readers ask fromOverride() first and then fromLocale(); an empty
 * optional hands the question on to the next source. Locale answers are made as text even when
 * they are numbers, so that both readers can share them. The environment variable is read and the
 * file opened anew for each question, as nothing is kept between calls.
 */
#include "platform/userprofile.h"

#include "platform/characters.h"
#include "platform/profilestore.h"

#include <QFileInfo>
#include <QLocale>

namespace {

QString overridePath() {
    return qEnvironmentVariable(UserProfile::OverrideVariable);
}

// The value the locale gives for a key, or nothing.
QString text(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<QString> fromLocale(const UserProfileEntry& entry) {
    if (entry == UserProfileKey::Country)
        return QString::number(UserProfile::localeCountryCode());
    if (entry == UserProfileKey::DateOrder)
        return QString::number(UserProfile::localeDateOrder());
    if (entry == UserProfileKey::DateSeparator)
        return UserProfile::localeDateSeparator();
    // Other entries have no counterpart in the locale, so the caller's default applies to them.
    return std::nullopt;
}

std::optional<QString> fromOverride(const UserProfileEntry& entry) {
    const QString path = overridePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    ProfileStore store;
    store.open(path);
    // Passed as the default, so that a key the file lacks can be told from one stored with an
    // empty value, which still overrides the locale.
    const QString marker = QStringLiteral("\x01missing");
    const QString stored = store.readText(text(entry.application), text(entry.key), marker, 256);
    if (stored == marker)
        return std::nullopt;
    return stored;
}

} // namespace

int UserProfile::readNumber(const UserProfileEntry& entry, int defaultValue) {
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
    // The limit holds for the caller's default too: a bufferSize of 10 leaves at most 9
    // characters.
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
    // Zero still counts as an answer from the locale, so readNumber() does not fall back to the
    // caller's default for an unlisted country.
    default:
        return 0;
    }
}

// Compares where the first day, month and year letters stand in the short format: "M/d/yy" gives
// 0, "dd.MM.yy" gives 1 and "yyyy-MM-dd" gives 2.
int UserProfile::localeDateOrder() {
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    const int day = format.indexOf(u'd');
    const int month = format.indexOf(u'M');
    const int year = format.indexOf(u'y');
    // The year is tested first, since a format that starts with it may also have the day before
    // the month. indexOf gives -1 for a missing letter, which must not pass as the foremost.
    if (year >= 0 && (day < 0 || year < day) && (month < 0 || year < month))
        return 2;
    if (day >= 0 && month >= 0 && day < month)
        return 1;
    return 0;
}

QString UserProfile::localeDateSeparator() {
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The first character that is neither letter nor space: "dd.MM.yy" gives a full stop. A format
    // without one falls back to the slash.
    for (const QChar c : format)
        if (!c.isLetter() && !c.isSpace())
            return QString(c);
    return QStringLiteral("/");
}
