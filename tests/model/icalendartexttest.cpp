// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/icalendartext.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Checks the making of iCalendar text: escaping, folding of long lines, event identifiers and a
// whole calendar. The output is split at CRLF into physical lines, which are then checked for
// length and whole characters, joined again or compared with the expected list. Text left after
// the last CRLF fails the test that asked for the split, since a content line has to be ended.
std::vector<std::string> physicalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
        lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size()) << "text after the last CRLF";
    return lines;
}

// Walks from lead byte to lead byte. A line cut inside a character shows either as a continuation
// byte where a lead is due or as a sequence running past the end: "ä" is C3 A4, so neither half
// passes alone.
bool isWholeUtf8(const std::string& line) {
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        // Continuation bytes 0x80 to 0xBF also get length 2 here, but the next condition refuses
        // them.
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if ((lead & 0xC0) == 0x80 || i + length > line.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// Backslash, semicolon and comma get a backslash; colon and quotes stay bare. CRLF, a lone LF and
// a lone CR each become one \n escape, so CRLF must be taken as a pair or it would give two.
TEST(ICalendarTextTest, EscapesWhatATextValueMustNotHoldBare) {
    EXPECT_EQ(ICalendarText::escaped("a\\b;c,d\ne\r\nf\rg:\"h\""),
              "a\\\\b\\;c\\,d\\ne\\nf\\ng:\"h\"");
    EXPECT_EQ(ICalendarText::escaped("Zoë"), "Zoë");
}

struct FoldCase {
    const char* what;
    std::string line;
};

class ICalendarFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(ICalendarFolding, KeepsLinesAt75OctetsWithoutCuttingACharacter) {
    const FoldCase& c = GetParam();
    const std::vector<std::string> lines = physicalLines(ICalendarText::contentLine(c.line));
    // Empty output would pass the split without failure, and lines[0] below needs an element.
    ASSERT_FALSE(lines.empty());
    std::string unfolded = lines[0];
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The limit counts octets, not characters, and includes the leading space of a
        // continuation line but not the CRLF.
        EXPECT_LE(lines[i].size(), ICalendarText::LineOctets) << c.what << ", line " << i;
        EXPECT_TRUE(isWholeUtf8(lines[i])) << c.what << ", line " << i;
        if (i > 0) {
            ASSERT_EQ(lines[i][0], ' ') << c.what;
            // Drops only the one space that folding put in; any further space belongs to the text.
            unfolded += lines[i].substr(1);
        }
    }
    EXPECT_EQ(unfolded, c.line) << c.what;
}

// "SUMMARY:" takes 8 octets, so 67 more make exactly 75, which still fits on one line, and 68 make
// the first length that has to fold.
INSTANTIATE_TEST_SUITE_P(
    Cases, ICalendarFolding,
    ::testing::Values(FoldCase{"short", "SUMMARY:Anna"},
                      FoldCase{"exactly 75 octets", "SUMMARY:" + std::string(67, 'x')},
                      FoldCase{"76 octets", "SUMMARY:" + std::string(68, 'x')},
                      FoldCase{"long ASCII", "DESCRIPTION:" + std::string(400, 'y')},
                      FoldCase{"two-octet characters across every fold", "SUMMARY:x" +
                                                                             [] {
                                                                                 std::string s;
                                                                                 for (int i = 0;
                                                                                      i < 120; ++i)
                                                                                     s += "ä";
                                                                                 return s;
                                                                             }()},
                      FoldCase{"three- and four-octet characters", "SUMMARY:" + [] {
                                   std::string s;
                                   // Even positions give the four-octet character and odd ones the
                                   // three-octet one, 140 octets in all. The mixed widths mean
                                   // that a line cannot always be filled to 75 without cutting a
                                   // character.
                                   for (int i = 0; i < 40; ++i)
                                       s += i % 2 ? "€" : "😀";
                                   return s;
                               }()}));

// A calendar program matches events by UID, so the same person, birth and day must give the same
// one on each export, and a change in any of the three must give another.
TEST(ICalendarTextTest, UidIsStableAndTellsPersonBirthAndDayApart) {
    const DayNumber birth = 35069, day = 35080;
    const std::string uid = ICalendarText::uid("Anna; Berg", birth, day);
    EXPECT_EQ(uid, ICalendarText::uid("Anna; Berg", birth, day));
    // None of these may occur, so the identifier needs no escaping and cannot break its line.
    EXPECT_EQ(uid.find_first_of(";,\\ \r\n"), std::string::npos) << uid;
    // The names differ only in a character that may not appear in the identifier, so replacing
    // both by the same substitute would not be enough.
    EXPECT_NE(uid, ICalendarText::uid("Anna, Berg", birth, day));
    EXPECT_NE(uid, ICalendarText::uid("Anna; Berg", birth + 1, day));
    EXPECT_NE(uid, ICalendarText::uid("Anna; Berg", birth, day + 1));
}

TEST(ICalendarTextTest, AllDayTransparentEventsWithCrlfOnly) {
    const std::string text =
        ICalendarText::calendar("-//Cyclarin//Cyclarin 1.2//EN", "20261226T004444Z",
                                {{"u1", Calendar::dayNumber({5, 1, 1996}), "Anna: critical day",
                                  "Physical: 0%\nEmotional: 13%"},
                                 {"u2", Calendar::dayNumber({29, 2, 1996}), "B", "C"}});
    // physicalLines splits at CRLF only and would leave a bare line feed inside a line; this loop
    // names its position.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_EQ(text[at - 1], '\r') << "a bare line feed at " << at;
    const std::vector<std::string> lines = physicalLines(text);
    // DTEND is the first day after the event, so a one-day event ends on the next date: 29
    // February 1996 is followed by 19960301. The line break in the first description must come out
    // as a backslash and n, or the rest would be read as a new property.
    const std::vector<std::string> expected = {"BEGIN:VCALENDAR",
                                               "VERSION:2.0",
                                               "PRODID:-//Cyclarin//Cyclarin 1.2//EN",
                                               "CALSCALE:GREGORIAN",
                                               "BEGIN:VEVENT",
                                               "UID:u1",
                                               "DTSTAMP:20261226T004444Z",
                                               "DTSTART;VALUE=DATE:19960105",
                                               "DTEND;VALUE=DATE:19960106",
                                               "SUMMARY:Anna: critical day",
                                               "DESCRIPTION:Physical: 0%\\nEmotional: 13%",
                                               "TRANSP:TRANSPARENT",
                                               "END:VEVENT",
                                               "BEGIN:VEVENT",
                                               "UID:u2",
                                               "DTSTAMP:20261226T004444Z",
                                               "DTSTART;VALUE=DATE:19960229",
                                               "DTEND;VALUE=DATE:19960301",
                                               "SUMMARY:B",
                                               "DESCRIPTION:C",
                                               "TRANSP:TRANSPARENT",
                                               "END:VEVENT",
                                               "END:VCALENDAR"};
    EXPECT_EQ(lines, expected);
}

} // namespace
