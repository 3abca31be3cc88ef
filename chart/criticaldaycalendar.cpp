// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/criticaldaycalendar.h"

#include "core/textids.h"
#include "core/textsource.h"
#include "core/version.h"
#include "model/icalendartext.h"
#include "model/sampletable.h"

#include <QDateTime>

// Turns the critical days found for the chart's persons into iCalendar text and into the wording
// of its events. births() supplies the dates for the search and keeps one entry per person, so
// that a day's slot number still leads back to the right person in write(). There each day becomes
// one event, with summary() as its title and description() as its body. The texts come from the
// catalogue, where the cycles' ids follow cycleIndex.
std::vector<std::optional<DayNumber>>
CriticalDayCalendar::births(const std::vector<PersonSlot>& persons) {
    std::vector<std::optional<DayNumber>> births;
    births.reserve(persons.size());
    // A slot without a birth year has no curves.
    for (const PersonSlot& person : persons)
        births.push_back(person.birth.year > 0 ? std::optional(Calendar::dayNumber(person.birth))
                                               : std::nullopt);
    return births;
}

std::string CriticalDayCalendar::write(const TextSource& texts,
                                       const std::vector<PersonSlot>& persons,
                                       const std::vector<CriticalDay>& days, std::string stamp) {
    // The stamp is taken once in UTC, which the literal Z states, so the whole file carries the
    // same time.
    if (stamp.empty())
        stamp = QDateTime::currentDateTimeUtc()
                    .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
                    .toStdString();
    std::vector<ICalendarText::Event> events;
    events.reserve(days.size());
    for (const CriticalDay& day : days) {
        // Slots count from 1 and the vector from 0. The list must be the one the days were found
        // with, or events would go to other persons.
        const PersonSlot& person = persons[static_cast<std::size_t>(day.slot - 1)];
        const std::string name = person.name.toStdString();
        // The uid is given the name, birth and day but not the stamp or the slot.
        events.push_back({ICalendarText::uid(name, Calendar::dayNumber(person.birth), day.day),
                          day.day, summary(texts, person.name, day).toStdString(),
                          description(texts, person, day.day).toStdString()});
    }
    const std::string prodId =
        std::string("-//") + Version::name + "//" + Version::name + ' ' + Version::text + "//EN";
    return ICalendarText::calendar(prodId, stamp, events);
}

// Keeps the order of allCycleKinds; firstTextId chooses between the sets of cycle words.
QString CriticalDayCalendar::cycleList(const TextSource& texts, const CriticalDay& day,
                                       int firstTextId) {
    QStringList names;
    for (CycleKind kind : allCycleKinds)
        if (day.cycles[static_cast<std::size_t>(cycleIndex(kind))])
            names << texts.loadText(firstTextId + cycleIndex(kind), TextBuffer::ShortName);
    return names.join(QStringLiteral(", "));
}

QString CriticalDayCalendar::summary(const TextSource& texts, const QString& name,
                                     const CriticalDay& day) {
    // Both values go into one arg call, so a name that contains %2 is not taken for a placeholder.
    return texts.loadText(TextId::CriticalDaySummary, TextBuffer::Line)
        .arg(name, cycleList(texts, day, TextId::FirstCycleWord));
}

QString CriticalDayCalendar::description(const TextSource& texts, const PersonSlot& person,
                                         DayNumber day) {
    const QString line = texts.loadText(TextId::DayValueLine, TextBuffer::Line);
    QStringList lines;
    for (CycleKind kind : allCycleKinds)
        lines << line.arg(
            texts.loadText(TextId::FirstCycleName + cycleIndex(kind), TextBuffer::ShortName),
            QString::number(SampleTable::dayPercent(kind, day, Calendar::dayNumber(person.birth))));
    return lines.join(u'\n');
}

QString CriticalDayCalendar::togetherText(const TextSource& texts, const CriticalDay& day) {
    const int count = day.cycleCount();
    if (count < 2)
        return {};
    // The texts follow each other from two cycles on: 2 gives CriticalDouble itself, 4 gives
    // CriticalDouble + 2.
    return texts.loadText(TextId::CriticalDouble + count - 2, TextBuffer::ShortName);
}
