// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartrenderer.h"

#include "chart/titlebreaker.h"
#include "core/textsource.h"
#include "platform/draw/recordingpresentationspace.h"
#include "teststate.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Checks the chart's drawing as a list of recorded calls, for the window and for the printed page,
// and then the breaking of a long title into lines. A test fills the fixture's content with
// persons, changes options or the current day, and draws into a recording space whose calls come
// back as strings. Helpers pick calls by prefix and turn their coordinates back into points.
// Persons must be set before drawing, because the samples behind the curves are computed then. The
// order of calls counts in many checks, as a pen or width holds until the next such call.
const DayNumber FirstOfJanuary1996 = Calendar::dayNumber({1, 1, 1996}); // a Monday

// A chart of the given persons, each born on the first shown day, so that
// every curve starts on its band's zero line.
class ChartDrawing : public testing::Test {
protected:
    void SetUp() override { TestState::reset(); }

    // Slots count from 1 while the content's arrays count from 0, hence k - 1. Options and the
    // current day are left alone, so tests set those themselves.
    void showPersons(std::initializer_list<QString> names, DayNumber firstDay) {
        content.firstDay = firstDay;
        content.personCount = 0;
        for (const QString& name : names) {
            const int k = ++content.personCount;
            content.names[k - 1] = name;
            content.hasBirthYear[k - 1] = true;
            // Birth and first shown day are the same, so the chart's first sample has phase 0 in
            // every cycle and the expected heights can be worked out by hand.
            samples.compute(k, firstDay, firstDay);
        }
        // The content holds a pointer; both objects live in the fixture, so it stays valid for the
        // whole test.
        content.samples = &samples;
    }

    // The look comes from the argument and not from content.options, so changing the option alone
    // does not change the look passed here.
    Calls drawScreen(int width, int height, bool inColor = true) {
        RecordingPresentationSpace space(width, height);
        ChartRenderer(content, TestState::texts())
            .drawScreen(space, inColor ? CycleLook::colour() : CycleLook::blackAndWhite());
        return space.calls();
    }

    Calls drawPage(int width, int height, bool colourPrinter) {
        RecordingPresentationSpace space(width, height);
        ChartRenderer(content, TestState::texts())
            .drawPage(space, CycleLook::forDevice(colourPrinter));
        return space.calls();
    }

    ChartContent content;
    SampleTable samples;
};

// Compares whole strings, so a call is found only with exactly these coordinates and this text.
bool contains(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// With position 0, rfind tests the start of the string alone. The blank and bracket in a prefix
// matter: "PolyLine (" leaves out PolyLineDisjoint. Matches keep the drawing order, which tests
// rely on when they index them.
Calls startingWith(const Calls& calls, const std::string& prefix) {
    Calls matching;
    for (const std::string& call : calls)
        if (call.rfind(prefix, 0) == 0)
            matching.push_back(call);
    return matching;
}

// The pen changes before each curve, in drawing order.
Calls curvePens(const Calls& calls) {
    Calls pens;
    // Pen calls collect here until SetCurrentPosition, the start of a line, closes the entry. Any
    // other call except text empties it, so the pen of the grid lines is not counted to the first
    // curve. The page's frame also starts with SetCurrentPosition and gives an empty first entry;
    // the legend's samples add entries after the curves.
    std::string pending;
    for (const std::string& call : calls) {
        if (call.rfind("SetColor", 0) == 0 || call.rfind("SetLineType", 0) == 0)
            pending += (pending.empty() ? "" : ", ") + call;
        else if (call.rfind("SetCurrentPosition", 0) == 0) {
            pens.push_back(pending);
            pending.clear();
        } else if (call.rfind("CharStringAt", 0) != 0)
            pending.clear();
    }
    return pens;
}

// Reads each (x,y) of a call; stepping past a bracket lets the search find the next one. Meant for
// calls made of coordinates, since a bracket inside a text would count as a point too.
std::vector<Point> pointsOf(const std::string& call) {
    std::vector<Point> points;
    std::size_t at = 0;
    while ((at = call.find('(', at)) != std::string::npos) {
        Point p;
        std::sscanf(call.c_str() + at, "(%d,%d)", &p.x, &p.y);
        points.push_back(p);
        ++at;
    }
    return points;
}

// 31 days over 600 units give columns of 20, so the last one ends at 620, past the right edge. The
// bands lie above 58 and are (400 - 58) / 2 = 171 high, which puts the rule between them at 58 +
// 171 = 229 and the zero lines at 58 + 85 = 143 and 229 + 85 = 314.
TEST_F(ChartDrawing, WorkedExampleOnScreen) {
    showPersons({"Anna", "Bert"}, FirstOfJanuary1996);
    content.currentDay = FirstOfJanuary1996 + 5;
    const Calls calls = drawScreen(600, 400);

    std::string separators = "PolyLineDisjoint";
    for (int i = 1; i <= 31; ++i)
        separators += " (" + std::to_string(20 * i) + ",20) (" + std::to_string(20 * i) + ",400)";
    // The current day is column 5, so its background spans 100 to 120; it comes first, beneath the
    // dashed lines. A day sets its colour before the weekday and sets it back after the number,
    // hence two SetColor -1 in a row between Monday and Tuesday.
    const Calls opening = {"FillRect (100,20) (120,400) -2",
                           "SetLineType 2",
                           separators,
                           "SetCharMode 3",
                           "SetCharBox 10 16",
                           "CharStringAt (4,4) January 1996",
                           "SetColor -1",
                           "CharStringAt (4,42) Mo",
                           "CharStringAt (10,26) 1",
                           "SetColor -1",
                           "SetColor -1",
                           "CharStringAt (24,42) Tu",
                           "CharStringAt (30,26) 2",
                           "SetColor -1"};
    // Has to end the test on failure: the slice below would run past the end of a shorter list.
    ASSERT_GE(calls.size(), opening.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + opening.size()), opening);

    // Saturday 6th: red labels; the 10th is the first two-digit day.
    EXPECT_TRUE(contains(calls, "CharStringAt (104,42) Sa"));
    EXPECT_TRUE(contains(calls, "CharStringAt (184,26) 10"));
    // 1 February is column 31, one past the last shown day, so its label stands at 31 * 20 + 4 =
    // 624 and is recorded although the space is 600 wide.
    EXPECT_TRUE(contains(calls, "CharStringAt (624,4) February 1996"));

    // The dashed separators start at x 20, so this prefix finds the solid lines alone: label
    // strip, edges of the current day, month line at 620, the rule as three lines, and the zero
    // lines.
    const Calls solid = startingWith(calls, "PolyLineDisjoint (0,20)");
    ASSERT_EQ(solid.size(), 1u);
    EXPECT_EQ(solid[0], "PolyLineDisjoint (0,20) (600,20) (0,58) (600,58) (100,20) (100,400) "
                        "(120,20) (120,400) (620,0) (620,400) (0,229) (600,229) (0,230) "
                        "(600,230) (0,228) (600,228) (0,143) (600,143) (0,314) (600,314)");
    const auto solidAt = std::find(calls.begin(), calls.end(), solid[0]);
    // Line type 2 is still set from the separators; without this change the solid lines would be
    // dashed as well.
    EXPECT_EQ(*(solidAt - 2), "SetLineType 7");
    EXPECT_EQ(*(solidAt - 1), "SetColor -1");

    const Calls curves = startingWith(calls, "PolyLine (");
    // Two persons with four cycles each. The upper band is drawn first, so indexes 0 to 3 belong
    // to it.
    ASSERT_EQ(curves.size(), 8u);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const std::vector<Point> points = pointsOf(curves[c]);
        // Two points a day and one to close the last day: 2 * 31 + 1 = 63, spaced 10 units apart.
        ASSERT_EQ(points.size(), 63u);
        // Curves start 2 units above the band's lower edge, 229 + 2 and 58 + 2, and may rise 171 -
        // 5 = 166 units, so phase 0 lies 83 above the base.
        const int base = c < 4 ? 231 : 60;
        EXPECT_EQ(points.front(), (Point{0, base + 83})) << "starts on the zero line";
        EXPECT_EQ(points[1].x, 10);
        EXPECT_EQ(points.back().x, 620);
        for (const Point& p : points) {
            EXPECT_GE(p.y, base);
            EXPECT_LE(p.y, base + 166);
        }
    }
    // Physical, half a day after birth: sin(pi / 23) = 0.136.
    EXPECT_EQ(pointsOf(curves[0])[1].y, 325);
}

TEST_F(ChartDrawing, FirstDayLateInTheMonthHasNoLeftMonthLabel) {
    showPersons({"Anna"}, Calendar::dayNumber({25, 1, 1996}));
    const Calls calls = drawScreen(600, 400);
    const Calls monthLabels = startingWith(calls, "CharStringAt (");
    // Month labels stand at y 4. Searching for the closing bracket too keeps out the weekdays at y
    // 42. 1 February is column 7 here, so its label is at 7 * 20 + 4 = 144.
    Calls atBottom;
    for (const std::string& call : monthLabels)
        if (call.find(",4) ") != std::string::npos)
            atBottom.push_back(call);
    EXPECT_EQ(atBottom, Calls{"CharStringAt (144,4) February 1996"});
}

TEST_F(ChartDrawing, WeekendLabelsAreRedInBothModes) {
    const DayNumber saturday = Calendar::dayNumber({6, 1, 1996});
    showPersons({}, saturday);
    // The checks look at neighbouring calls, not just for the label: red has to be set right
    // before the weekday and black set back right after the number, or the colour would spill into
    // the next day.
    for (bool inColor : {true, false}) {
        const Calls calls = drawScreen(600, 400, inColor);
        const auto at = std::find(calls.begin(), calls.end(), "CharStringAt (4,42) Sa");
        ASSERT_NE(at, calls.end());
        EXPECT_EQ(*(at - 1), "SetColor 2");
        EXPECT_EQ(*(at + 1), "CharStringAt (10,26) 6");
        EXPECT_EQ(*(at + 2), "SetColor -1");
        // Sunday in the first column after it, Monday black again.
        const auto sunday = std::find(calls.begin(), calls.end(), "CharStringAt (24,42) Su");
        ASSERT_NE(sunday, calls.end());
        EXPECT_EQ(*(sunday - 1), "SetColor 2");
        const auto monday = std::find(calls.begin(), calls.end(), "CharStringAt (44,42) Mo");
        ASSERT_NE(monday, calls.end());
        EXPECT_EQ(*(monday - 1), "SetColor -1");
    }
}

TEST_F(ChartDrawing, NinePersonsShareTheHeight) {
    showPersons({"1", "2", "3", "4", "5", "6", "7", "8", "9"}, FirstOfJanuary1996);
    const Calls calls = drawScreen(600, 400);
    const std::string solid = startingWith(calls, "PolyLineDisjoint (0,20)").at(0);
    // Band height 38: the first rule at 96, the lowest zero line at 77,
    // the highest at 58 + 8 * 38 + 19.
    EXPECT_NE(solid.find("(0,96) (600,96) (0,97) (600,97) (0,95) (600,95)"), std::string::npos);
    EXPECT_NE(solid.find("(0,77) (600,77)"), std::string::npos);
    EXPECT_NE(solid.find("(0,381) (600,381)"), std::string::npos);

    // Amplitude 33: a curve born on the first day starts at 60 + 16.5,
    // rounded to even, for the lowest band, and at 364 + 16.5 for the top one.
    const Calls curves = startingWith(calls, "PolyLine (");
    // Nine persons with four cycles each, the top band first. 380.5 becomes 380 and 76.5 becomes
    // 76; rounding halves up would give 381 and 77.
    ASSERT_EQ(curves.size(), 36u);
    EXPECT_EQ(pointsOf(curves.front()).front(), (Point{0, 380}));
    EXPECT_EQ(pointsOf(curves.back()).front(), (Point{0, 76}));
}

// In colour the cycles share line type 7 and differ by colour. In black and white they differ by
// line type, and no SetColor comes between the grid and a curve.
TEST_F(ChartDrawing, CurvePensFollowTheColourMode) {
    showPersons({"Anna"}, FirstOfJanuary1996);
    EXPECT_EQ(curvePens(drawScreen(600, 400, true)),
              (Calls{"SetColor 2, SetLineType 7", "SetColor 12, SetLineType 7",
                     "SetColor 6, SetLineType 7", "SetColor 1, SetLineType 7"}));
    EXPECT_EQ(curvePens(drawScreen(600, 400, false)),
              (Calls{"SetLineType 2", "SetLineType 1", "SetLineType 6", "SetLineType 7"}));
}

TEST_F(ChartDrawing, OnlyShownCyclesAndPersonsWithABirthYearGetCurves) {
    showPersons({"Anna", "Bert"}, FirstOfJanuary1996);
    content.hasBirthYear[1] = false;
    content.options.showEmotional = false;
    EXPECT_EQ(startingWith(drawScreen(600, 400), "PolyLine (").size(), 3u);

    for (CycleKind kind : allCycleKinds)
        content.options.setShows(kind, false);
    const Calls calls = drawScreen(600, 400);
    EXPECT_TRUE(startingWith(calls, "PolyLine (").empty());
    // One band would have its zero line at 58 + 342 / 2 = 229. Finding 314 shows that the person
    // without a birth year still takes up a band.
    EXPECT_NE(startingWith(calls, "PolyLineDisjoint (0,20)").at(0).find("(0,314) (600,314)"),
              std::string::npos)
        << "zero lines stay";
}

TEST_F(ChartDrawing, CurrentDayOutsideTheRangeLeavesNoColumnInside) {
    showPersons({}, FirstOfJanuary1996);
    // Column -3 spans -3 * 20 = -60 to -40. It is drawn like any other column and simply falls
    // left of the visible area.
    content.currentDay = FirstOfJanuary1996 - 3;
    const Calls calls = drawScreen(600, 400);
    EXPECT_EQ(calls.front(), "FillRect (-60,20) (-40,400) -2");
    EXPECT_EQ(startingWith(calls, "PolyLineDisjoint (0,20)").at(0),
              "PolyLineDisjoint (0,20) (600,20) (0,58) (600,58) (-60,20) (-60,400) (-40,20) "
              "(-40,400) (620,0) (620,400)");
}

TEST_F(ChartDrawing, WorkedExampleOnThePage) {
    // On 2000 units a day is 65 wide and the last one ends at 31 * 65 = 2015. The bands begin at
    // 420 and are (2800 - 420) / 2 = 1190 high, so the rule is at 1610 and the zero lines at 1015
    // and 2205.
    showPersons({"Anna", "Bert"}, FirstOfJanuary1996);
    content.currentDay = FirstOfJanuary1996 + 5;
    const Calls calls = drawPage(2000, 2800, true);

    const Calls opening = {"IntersectClipRect (0,0) (2000,2800)",
                           "SetLineWidth 2",
                           "SetCurrentPosition (0,0)",
                           "PolyLine (0,2799) (1999,2799) (1999,0) (0,0)",
                           "SetLineWidth 1",
                           "SetLineType 2"};
    ASSERT_GE(calls.size(), opening.size());
    EXPECT_EQ(Calls(calls.begin(), calls.begin() + opening.size()), opening);
    EXPECT_EQ(calls[opening.size()].rfind("PolyLineDisjoint (65,280) (65,2800) (130,280)", 0), 0u);
    EXPECT_TRUE(startingWith(calls, "FillRect").empty()) << "no white column on paper";

    EXPECT_TRUE(contains(calls, "SetCharBox 36 93"));
    EXPECT_TRUE(contains(calls, "CharStringAt (9,195) January 1996"));
    EXPECT_TRUE(contains(calls, "CharStringAt (5,359) Mo"));
    EXPECT_TRUE(contains(calls, "CharStringAt (32,289) 1"));
    EXPECT_TRUE(contains(calls, "CharStringAt (590,289) 10"));
    EXPECT_TRUE(contains(calls, "CharStringAt (2020,195) February 1996"));

    EXPECT_EQ(startingWith(calls, "PolyLineDisjoint (0,280)").at(0),
              "PolyLineDisjoint (0,280) (2000,280) (0,420) (2000,420) (325,280) (325,2800) "
              "(390,280) (390,2800) (0,187) (2000,187) (2015,187) (2015,2800) (0,1610) "
              "(2000,1610) (0,1611) (2000,1611) (0,1609) (2000,1609) (0,1015) (2000,1015) "
              "(0,2205) (2000,2205)");

    const Calls curves = startingWith(calls, "PolyLine (");
    // The frame takes index 0, so the upper band's curves are 1 to 4 and the lower band's are 5 to
    // 8.
    ASSERT_EQ(curves.size(), 1u + 8u + 4u); // frame, curves, legend samples
    EXPECT_EQ(pointsOf(curves[1]).front(), (Point{0, 2205}));
    EXPECT_EQ(pointsOf(curves[5]).front(), (Point{0, 1015}));
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(pointsOf(curves[c]).back().x, 2015);
    const auto firstCurve = std::find(calls.begin(), calls.end(), curves[1]);
    // SetColor, SetLineType and SetCurrentPosition stand between the width and the curve, hence
    // four back.
    EXPECT_EQ(*(firstCurve - 4), "SetLineWidth 2") << "thick curves";

    const auto legend = std::find(calls.begin(), calls.end(), "SetLineWidth 6");
    ASSERT_NE(legend, calls.end());
    // Two settings for the whole row and six calls for an entry make 14 for the first two entries.
    // Entries are 2000 / 4 = 500 apart, so the labels stand at 130, 630, 1130 and 1630.
    const Calls legendRow(legend, legend + 14);
    EXPECT_EQ(legendRow, (Calls{"SetLineWidth 6", "SetCharBox 35 35", "SetColor 2", "SetLineType 7",
                                "SetCurrentPosition (50,16)", "PolyLine (110,16)", "SetColor -1",
                                "CharStringAt (130,9) Physical", "SetColor 12", "SetLineType 7",
                                "SetCurrentPosition (550,16)", "PolyLine (610,16)", "SetColor -1",
                                "CharStringAt (630,9) Emotional"}));
    EXPECT_TRUE(contains(calls, "CharStringAt (1130,9) Intellectual"));
    EXPECT_TRUE(contains(calls, "CharStringAt (1630,9) Intuitional"));

    EXPECT_EQ(
        Calls(calls.end() - 2, calls.end()),
        (Calls{"SetCharBox 46 46", "CharStringAt (35,142) Biorhythm chart for: Anna, Bert."}));
}

// Option and printer are set against each other in both halves, so a page that followed the
// screen's option would fail either way.
TEST_F(ChartDrawing, PrinterColourIsThePrintersNotTheScreens) {
    showPersons({"Anna"}, FirstOfJanuary1996);
    content.options.inColor = true;
    // The first pen is the frame's.
    const Calls blackAndWhite = curvePens(drawPage(2000, 2800, false));
    // The range also stops before the legend, whose samples give pens of their own.
    EXPECT_EQ(Calls(blackAndWhite.begin() + 1, blackAndWhite.begin() + 5),
              (Calls{"SetLineType 2", "SetLineType 1", "SetLineType 6", "SetLineType 7"}));
    content.options.inColor = false;
    const Calls colour = curvePens(drawPage(2000, 2800, true));
    EXPECT_EQ(colour.at(1), "SetColor 2, SetLineType 7");
    EXPECT_EQ(colour.at(4), "SetColor 1, SetLineType 7");
}

TEST_F(ChartDrawing, HiddenCyclesStayInThePagesLegend) {
    showPersons({"Anna"}, FirstOfJanuary1996);
    content.options.showPhysical = false;
    content.options.showIntuitional = false;
    const Calls calls = drawPage(2000, 2800, true);
    // Frame, two curves, four legend samples.
    EXPECT_EQ(startingWith(calls, "PolyLine (").size(), 1u + 2u + 4u);
    for (const char* label : {"CharStringAt (130,9) Physical", "CharStringAt (1630,9) Intuitional"})
        EXPECT_TRUE(contains(calls, label)) << label;
}

TEST_F(ChartDrawing, PageWithoutPersonsIsTitledByTheHeadingAlone) {
    showPersons({}, FirstOfJanuary1996);
    const Calls calls = drawPage(2000, 2800, true);
    EXPECT_EQ(calls.back(), "CharStringAt (35,142) Biorhythm chart for: ");
    EXPECT_EQ(startingWith(calls, "PolyLine (").size(), 1u + 4u);
}

TEST_F(ChartDrawing, LongTitleWrapsDownwardWithinThePage) {
    showPersons({"Alexandra Konstantinopoulou-Papadimitriou", "Bartholomew Featherstonehaugh",
                 "Christopher Montgomery-Wellington"},
                FirstOfJanuary1996);
    const Calls calls = drawPage(2000, 2800, true);
    const auto title = std::find(calls.begin(), calls.end(), "SetCharBox 46 46");
    ASSERT_NE(title, calls.end());
    const Calls lines(title + 1, calls.end());
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string prefix = "CharStringAt (35," + std::to_string(142 - 35 * int(i)) + ") ";
        ASSERT_EQ(lines[i].rfind(prefix, 0), 0u) << lines[i];
        const std::string text = lines[i].substr(prefix.size());
        // The last character is left out of the width, since a blank at the end of a line may
        // reach past the limit. With 1930 units, 42 characters pass (46 * 41 = 1886) and 43 fail
        // (46 * 42 = 1932).
        EXPECT_LE(46 * int(text.size() - 1), 2000 - 70) << text;
        if (i + 1 < lines.size()) {
            EXPECT_NE(std::string(" -,").find(text.back()), std::string::npos) << text;
        }
        joined += text;
    }
    // Breaking may neither drop nor double a character, blanks at line ends included.
    EXPECT_EQ(QString::fromStdString(joined),
              ChartRenderer(content, TestState::texts()).pageTitle());
}

struct BreakCase {
    const char* description;
    QString text;
    int limit;
    std::vector<QString> lines;
};

// Googletest finds this through the namespace of BreakCase, so the two must stay together;
// otherwise it would print a parameter as raw bytes.
void PrintTo(const BreakCase& c, std::ostream* out) {
    *out << c.description;
}

class TitleBreaking : public testing::TestWithParam<BreakCase> {};

TEST_P(TitleBreaking, GivesTheLines) {
    const BreakCase& c = GetParam();
    // One entry more than there are characters: entry i is where character i starts, the last is
    // where the text ends. A line of n characters thus measures 10 * n.
    std::vector<int> positions;
    for (int i = 0; i <= c.text.size(); ++i)
        positions.push_back(10 * i);
    EXPECT_EQ(TitleBreaker::lines(c.text, positions, c.limit), c.lines);
}

// A line may fill the limit exactly: 16 characters measure 160. In "a b c d e" the first line is
// 60 wide with its blank and 50 without, so the blank may overhang. A long stretch is cut only
// when its line has no break to use: "ab " ends early although one more letter would fit. An empty
// text gives no line at all, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleBreaking,
    testing::Values(
        BreakCase{"fits", "Chart for: Anna.", 160, {"Chart for: Anna."}},
        BreakCase{"after a blank", "aaaa bbbb", 60, {"aaaa ", "bbbb"}},
        BreakCase{"after a hyphen", "ab-cdefg", 50, {"ab-", "cdefg"}},
        BreakCase{"after a comma", "Anna,Bert", 60, {"Anna,", "Bert"}},
        BreakCase{"at the last break that fits", "a b c d e", 50, {"a b c ", "d e"}},
        BreakCase{"long stretch where the line is full", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
        BreakCase{"long stretch after a break", "ab abcdefghij", 40, {"ab ", "abcd", "efgh", "ij"}},
        BreakCase{"empty", "", 40, {}}));

} // namespace
