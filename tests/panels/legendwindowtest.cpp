// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/legendwindow.h"

#include "core/settingsprofile.h"
#include "platform/draw/painterpresentationspace.h"
#include "platform/draw/palette.h"
#include "platform/draw/recordingpresentationspace.h"
#include "platform/files/profilestore.h"
#include "platform/window/clientwindow.h"
#include "teststate.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Checks what the legend paints, in recorded drawing calls and in real pixels, and how its small
// frame finds and keeps its place. Painting tests set the display options and let the client
// window draw into a presentation space, without showing the legend. Placement tests work through
// the profile: a place is stored first and a new legend is opened, or a legend is moved and closed
// and the profile read. The main window has a known position because the legend falls back to a
// place computed from it.
class LegendWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        TestState::openProfile(directory_.file("CYC.INI"));
        main_.show();
        main_.setPosition(100, 200, 500, 400);
    }

    void storeLegendPosition(int x, int y) {
        WindowPosition p;
        p.x = x;
        p.y = y;
        p.cx = 999; // never read back
        p.cy = 999;
        TestState::settings().writePosition(ProfileKey::LegendPos, p);
    }

    TestDirectory directory_;
    FrameWindow main_{FCF_TITLEBAR | FCF_SIZEBORDER};
};

// One painting mode: the options and background to set, and the complete list of drawing calls
// expected in order.
struct RowsCase {
    const char* name;
    bool inColor;
    bool cyclesShown;
    ColorIndex background;
    std::vector<std::string> calls;
};

// Rows are 20 apart and y counts from the bottom, so the first cycle lies highest, at 70. Each
// sample runs from x 5 to 35 and its label starts at 45, 4 below the line. Here the line type is
// the same for the four samples and only the colour differs. Colour -1 is set before each label so
// that the text does not take on the colour of its sample.
const std::vector<std::string> ColorRows = {
    "SetColor 2",
    "SetLineType 7",
    "SetCurrentPosition (5,70)",
    "PolyLine (5,70) (35,70)",
    "SetColor -1",
    "CharStringAt (45,66) Physical",
    "SetColor 12",
    "SetLineType 7",
    "SetCurrentPosition (5,50)",
    "PolyLine (5,50) (35,50)",
    "SetColor -1",
    "CharStringAt (45,46) Emotional",
    "SetColor 6",
    "SetLineType 7",
    "SetCurrentPosition (5,30)",
    "PolyLine (5,30) (35,30)",
    "SetColor -1",
    "CharStringAt (45,26) Intellectual",
    "SetColor 1",
    "SetLineType 7",
    "SetCurrentPosition (5,10)",
    "PolyLine (5,10) (35,10)",
    "SetColor -1",
    "CharStringAt (45,6) Intuitional",
};

// No colour before a sample: only line types tell the cycles apart.
const std::vector<std::string> BlackAndWhiteRows = {
    "SetLineType 2",
    "SetCurrentPosition (5,70)",
    "PolyLine (5,70) (35,70)",
    "SetColor -1",
    "CharStringAt (45,66) Physical",
    "SetLineType 1",
    "SetCurrentPosition (5,50)",
    "PolyLine (5,50) (35,50)",
    "SetColor -1",
    "CharStringAt (45,46) Emotional",
    "SetLineType 6",
    "SetCurrentPosition (5,30)",
    "PolyLine (5,30) (35,30)",
    "SetColor -1",
    "CharStringAt (45,26) Intellectual",
    "SetLineType 7",
    "SetCurrentPosition (5,10)",
    "PolyLine (5,10) (35,10)",
    "SetColor -1",
    "CharStringAt (45,6) Intuitional",
};

std::vector<std::string> withBackground(ColorIndex background, std::vector<std::string> rows) {
    // The fill has to come first, since it covers the whole 190 by 80 area and would wipe out rows
    // drawn before it. rows is taken by value, so the shared lists stay unchanged.
    rows.insert(rows.begin(), "FillRect (0,0) (190,80) " + std::to_string(background));
    return rows;
}

TEST_F(LegendWindowTest, PaintsTheFourRowsOfTheCurrentMode) {
    // The third case switches the cycles off on the chart and still expects the four rows: the
    // legend depends on the colour mode, not on which cycles are shown.
    const RowsCase cases[] = {
        {"colour", true, true, CLR_PALEGRAY, withBackground(CLR_PALEGRAY, ColorRows)},
        {"black and white", false, true, CLR_WHITE, withBackground(CLR_WHITE, BlackAndWhiteRows)},
        {"cycles hidden on the chart", true, false, CLR_PALEGRAY,
         withBackground(CLR_PALEGRAY, ColorRows)},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestState::displayOptions().inColor = c.inColor;
        for (CycleKind kind : allCycleKinds)
            TestState::displayOptions().setShows(kind, c.cyclesShown);
        // A new legend for each case, created after the options are set, so nothing is carried
        // over from the case before.
        LegendWindow legend(&main_, TestState::texts(), TestState::settings(),
                            TestState::displayOptions());
        legend.setBackgroundColor(c.background);
        RecordingPresentationSpace space(190, 80);
        legend.client()->paintInto(space);
        EXPECT_EQ(space.calls(), c.calls);
    }
}

// The colour-blind safe colours in real pixels, one cycle per row from the top, and none of
// the standard ones.
TEST_F(LegendWindowTest, SafeColoursShowInTheirRows) {
    TestState::displayOptions().safeColours = true;
    LegendWindow legend(&main_, TestState::texts(), TestState::settings(),
                        TestState::displayOptions());
    QImage image(190, 80, QImage::Format_RGB32);
    {
        // The painter lives in an inner scope so that it has finished with the image before the
        // pixels are read.
        QPainter painter(&image);
        PainterPresentationSpace space(painter, 190, 80);
        legend.client()->paintInto(space);
    }
    // Lists the image rows, counted from the top, that contain the colour, each one once because
    // the inner loop stops at its first hit. The alpha bits are set on both sides so that only
    // red, green and blue are compared.
    const auto rowsOf = [&image](QRgb colour) {
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) | 0xff000000) == (colour | 0xff000000)) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    const QRgb safe[] = {qRgb(0xD5, 0x5E, 0x00), qRgb(0x00, 0x9E, 0x73), qRgb(0xE6, 0x9F, 0x00),
                         qRgb(0x00, 0x72, 0xB2)};
    for (int i = 0; i < 4; ++i) {
        const std::vector<int> rows = rowsOf(safe[i]);
        ASSERT_FALSE(rows.empty()) << "cycle " << i;
        // The sample of row i (from the top) lies at y = 70 - 20 i, counted from the bottom.
        for (int y : rows)
            EXPECT_NEAR(y, 79 - (70 - 20 * i), 2) << "cycle " << i;
    }
    for (ColorIndex standard : {CLR_RED, CLR_DARKGREEN, CLR_YELLOW, CLR_BLUE})
        EXPECT_TRUE(rowsOf(Palette::color(standard).rgb()).empty()) << standard;
}

TEST_F(LegendWindowTest, IsAFixedSmallFrameWithoutCloseButton) {
    LegendWindow legend(&main_, TestState::texts(), TestState::settings(),
                        TestState::displayOptions());
    legend.show();
    EXPECT_EQ(legend.title(), "Legend");
    EXPECT_EQ(legend.position().cx, LegendWindow::FrameWidth);
    EXPECT_EQ(legend.position().cy, LegendWindow::FrameHeight);
    // Equal minimum and maximum sizes are what keeps the user from resizing the frame.
    EXPECT_EQ(legend.minimumSize(), legend.maximumSize());
    EXPECT_FALSE(legend.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(legend.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(legend.backgroundColor(), CLR_PALEGRAY);
}

TEST_F(LegendWindowTest, RestoresItsPlaceOrGoesBesideTheMainWindow) {
    // Main window at 100, 200, 500 wide: its right edge - 180, its bottom + 40.
    const std::pair<int, int> beside{420, 240};
    struct Case {
        const char* name;
        std::optional<std::pair<int, int>> stored;
        std::pair<int, int> expected;
    };
    // A single negative coordinate is enough to reject the stored place completely: with -1, 300
    // the 300 is not kept, and both values come from the main window.
    const Case cases[] = {
        {"nothing stored", std::nullopt, beside},
        {"stored place", std::pair{150, 260}, {150, 260}},
        {"negative x", std::pair{-1, 300}, beside},
        {"negative y", std::pair{300, -1}, beside},
        {"off every screen", std::pair{5000, 4000}, beside},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A block of the wrong size reads as none.
        TestState::profileStore().writeBlock(ProfileKey::Application, ProfileKey::LegendPos, {});
        if (c.stored)
            storeLegendPosition(c.stored->first, c.stored->second);
        LegendWindow legend(&main_, TestState::texts(), TestState::settings(),
                            TestState::displayOptions());
        legend.setUp();
        legend.show();
        const WindowPosition p = legend.position();
        EXPECT_EQ(std::pair(p.x, p.y), c.expected);
        // The stored size was 999 by 999, so these two checks show that only the place is taken
        // from the profile.
        EXPECT_EQ(p.cx, LegendWindow::FrameWidth);
        EXPECT_EQ(p.cy, LegendWindow::FrameHeight);
    }
}

TEST_F(LegendWindowTest, ShowingRunsSetUpWhenNobodyDid) {
    storeLegendPosition(150, 260);
    LegendWindow legend(&main_, TestState::texts(), TestState::settings(),
                        TestState::displayOptions());
    // setUp() is left out on purpose. The stored place can only take effect if show() does the
    // set-up itself.
    legend.show();
    EXPECT_EQ(legend.position().x, 150);
    EXPECT_EQ(legend.position().y, 260);
}

// Follows the place through a whole cycle: the first legend writes it on closing, the profile
// holds it, and a second legend opens there. The inner scope ends the first legend, so the second
// can learn the place from the profile alone.
TEST_F(LegendWindowTest, ClosingStoresThePlaceForTheNextLegend) {
    {
        LegendWindow legend(&main_, TestState::texts(), TestState::settings(),
                            TestState::displayOptions());
        legend.setUp();
        legend.show();
        legend.moveTo(222, 333);
        legend.closeLegend();
        EXPECT_FALSE(legend.isVisible());
    }
    const auto stored = TestState::settings().readPosition(ProfileKey::LegendPos);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->x, 222);
    EXPECT_EQ(stored->y, 333);

    LegendWindow next(&main_, TestState::texts(), TestState::settings(),
                      TestState::displayOptions());
    next.setUp();
    next.show();
    EXPECT_EQ(next.position().x, 222);
    EXPECT_EQ(next.position().y, 333);
}

TEST_F(LegendWindowTest, WindowSystemCloseAlsoStoresThePlace) {
    LegendWindow legend(&main_, TestState::texts(), TestState::settings(),
                        TestState::displayOptions());
    legend.show();
    legend.moveTo(321, 123);
    // Takes the way of the frame's own close request instead of closeLegend(). Both have to hide
    // the legend and store its place, or it would be lost depending on how the window was closed.
    legend.close();
    EXPECT_FALSE(legend.isVisible());
    const auto stored = TestState::settings().readPosition(ProfileKey::LegendPos);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->x, 321);
    EXPECT_EQ(stored->y, 123);
}

} // namespace
