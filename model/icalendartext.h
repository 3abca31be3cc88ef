// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"

#include <string>
#include <string_view>
#include <vector>

// An iCalendar file (RFC 5545) of all-day events, as calendar programs import it: CRLF line
// ends, content lines folded at 75 octets between UTF-8 characters, texts escaped. Texts are
// UTF-8.
class ICalendarText {
public:
    static constexpr std::size_t LineOctets = 75;

    struct Event {
        std::string uid;
        DayNumber day = 0; // from the start of this day to the start of the next
        std::string summary;
        std::string description;
    };

    // Backslash, semicolon, comma and line breaks as a TEXT value must have them.
    static std::string escaped(std::string_view text);
    // One content line with its CRLF, folded so that no line holds more than 75 octets and
    // no UTF-8 character is cut.
    static std::string contentLine(std::string_view line);
    // "20261226", a DATE value.
    static std::string date(DayNumber day);
    // A UID that stays the same for the same person, birth and day, so that a second import
    // replaces the events of the first. The name may hold any character.
    static std::string uid(std::string_view name, DayNumber birth, DayNumber day);

    // A whole calendar: prodId names the program and its version, stamp is the time of
    // writing in UTC as "YYYYMMDDTHHMMSSZ". The events are transparent: they do not show the
    // user as busy.
    static std::string calendar(std::string_view prodId, std::string_view stamp,
                                const std::vector<Event>& events);
};
