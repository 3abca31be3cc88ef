// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/icalendartext.h"

#include <cstdint>
#include <cstdio>

namespace {

// In UTF-8 the octets after a character's first one have the bit pattern 10xxxxxx.
bool continuesCharacter(char octet) {
    return (static_cast<unsigned char>(octet) & 0xC0) == 0x80;
}

} // namespace

// Works in a single pass over the input, so the backslashes it adds are not escaped again. A lone
// CR, a lone LF and a CRLF pair each become one \n escape.
std::string ICalendarText::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
        case ';':
        case ',':
            out += '\\';
            out += c;
            break;
        case '\r':
            // CRLF is one break.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string ICalendarText::contentLine(std::string_view line) {
    std::string out;
    out.reserve(line.size() + line.size() / 64 * 3 + 2);
    // The first line holds 75 octets, each continuation a space and 74.
    std::size_t room = LineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        // Moves the cut back to the first octet of a character, so that a multi-octet character is
        // not split between lines. The index is valid because the loop runs only while the line is
        // longer than room.
        while (cut > 0 && continuesCharacter(line[cut]))
            --cut;
        out.append(line.substr(0, cut));
        out += "\r\n ";
        line.remove_prefix(cut);
        // The leading space counts towards the limit. 200 ASCII octets are split into 75, 74 and
        // 51.
        room = LineOctets - 1;
    }
    out.append(line);
    out += "\r\n";
    return out;
}

std::string ICalendarText::date(DayNumber day) {
    // Day 1 gives 19000101; a day without a date gives 00000000.
    const CalendarDate value = Calendar::date(day);
    char text[16];
    std::snprintf(text, sizeof text, "%04u%02u%02u", unsigned{value.year}, unsigned{value.month},
                  unsigned{value.day});
    return text;
}

// Built from name, birth and day alone, so exporting the same critical day again yields the same
// identifier.
std::string ICalendarText::uid(std::string_view name, DayNumber birth, DayNumber day) {
    // FNV-1a: short, and the same on every machine.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : name) {
        // Where char is signed, an octet above 127 would be sign-extended without the cast and the
        // hash would differ between machines.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[24];
    // Padded to 16 hex digits, which with the closing null fit the 24 characters.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return date(day) + '-' + date(birth) + '-' + text + "@cyclarin";
}

// Expects uid, prodId and stamp ready for use, as they are written unescaped.
std::string ICalendarText::calendar(std::string_view prodId, std::string_view stamp,
                                    const std::vector<Event>& events) {
    std::string out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
    out += contentLine("PRODID:" + std::string(prodId));
    out += "CALSCALE:GREGORIAN\r\n";
    for (const Event& event : events) {
        out += "BEGIN:VEVENT\r\n";
        out += contentLine("UID:" + event.uid);
        out += contentLine("DTSTAMP:" + std::string(stamp));
        out += "DTSTART;VALUE=DATE:" + date(event.day) + "\r\n";
        // DTEND is exclusive in iCalendar, so the next day makes an event of exactly one whole
        // day.
        out += "DTEND;VALUE=DATE:" + date(event.day + 1) + "\r\n";
        // Escaping comes before folding because it lengthens the text; the other way round, lines
        // could exceed the limit and the fold breaks would be escaped too.
        out += contentLine("SUMMARY:" + escaped(event.summary));
        out += contentLine("DESCRIPTION:" + escaped(event.description));
        // TRANSPARENT keeps the event from marking the day as busy.
        out += "TRANSP:TRANSPARENT\r\nEND:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}
