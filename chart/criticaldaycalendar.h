// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/personslot.h"
#include "model/criticaldaylist.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

class TextSource;

// The critical days of the chart's persons as an iCalendar file: one all-day event per person
// and day with all of that day's cycles, in the active language.
class CriticalDayCalendar {
public:
    static constexpr const char* DefaultFileName = "cyclarin-critical-days.ics";

    // The births by chart position as CriticalDayList takes them.
    static std::vector<std::optional<DayNumber>> births(const std::vector<PersonSlot>& persons);

    // days as CriticalDayList found them for these persons; stamp as ICalendarText takes it,
    // the time of writing when empty.
    static std::string write(const TextSource& texts, const std::vector<PersonSlot>& persons,
                             const std::vector<CriticalDay>& days, std::string stamp = {});

    // "Anna Berg: critical day (physical, emotional)".
    static QString summary(const TextSource& texts, const QString& name, const CriticalDay& day);
    // The four values in percent on that day, one cycle a line, as --values gives them.
    static QString description(const TextSource& texts, const PersonSlot& person, DayNumber day);
    // The cycle names joined by ", ", from the texts with firstTextId.
    static QString cycleList(const TextSource& texts, const CriticalDay& day, int firstTextId);
    // "double", "triple" or "quadruple"; empty for a single cycle.
    static QString togetherText(const TextSource& texts, const CriticalDay& day);
};
