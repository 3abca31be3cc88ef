// SPDX-License-Identifier: GPL-3.0-or-later
// The persons' names on their bands: where they stand, what they cover and
// how well they read, in the recorded drawing and in real pixels.
#include "chart/chartrenderer.h"
#include "core/textsource.h"
#include "platform/draw/painterpresentationspace.h"
#include "platform/draw/palette.h"
#include "platform/draw/recordingpresentationspace.h"
#include "teststate.h"

#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

const DayNumber FirstOfJanuary1996 = Calendar::dayNumber({1, 1, 1996});

double luminance(QRgb rgb) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// What the pixels inside a rectangle hold: the backing's colour and the
// pixels that differ from it, with the one of least luminance.
struct Area {
    int backing = 0;
    int other = 0;
    QRgb darkest = qRgb(255, 255, 255);
};

// rect in drawing coordinates (y up), as fillRect takes it.
Area areaOf(const QImage& image, const Rect& rect, QRgb backing) {
    Area area;
    for (int y = rect.bottom; y < rect.top; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            const QRgb pixel = image.pixel(x, image.height() - 1 - y) | 0xff000000;
            if (pixel == backing) {
                ++area.backing;
                continue;
            }
            ++area.other;
            if (luminance(pixel) < luminance(area.darkest))
                area.darkest = pixel;
        }
    return area;
}

class BandNames : public testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        content.options.showNames = true;
        content.days = 31;
        content.firstDay = FirstOfJanuary1996;
        content.currentDay = FirstOfJanuary1996 + 5; // x 100 to 120 at 600 wide
        for (const QString& name : {QStringLiteral("Anna"), QStringLiteral("Bert")}) {
            const int k = ++content.personCount;
            content.names[k - 1] = name;
            content.hasBirthYear[k - 1] = true;
            // Near their peaks at the left edge, where the names stand.
            samples.compute(k, FirstOfJanuary1996 - 6, FirstOfJanuary1996);
        }
        content.samples = &samples;
    }

    Calls recordScreen(int width, int height) {
        RecordingPresentationSpace space(width, height);
        ChartRenderer(content, TestState::texts()).drawScreen(space, content.options.cycleLook());
        return space.calls();
    }

    QImage paintScreen(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Palette::color(content.options.backgroundColor()));
        QPainter painter(&image);
        PainterPresentationSpace space(painter, width, height);
        ChartRenderer(content, TestState::texts()).drawScreen(space, content.options.cycleLook());
        return image;
    }

    QImage paintPage(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        PainterPresentationSpace space(painter, width, height);
        ChartRenderer(content, TestState::texts()).drawPage(space, CycleLook::colour());
        return image;
    }

    ChartContent content;
    SampleTable samples;
};

bool contains(const Calls& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

TEST_F(BandNames, OffByDefaultAndThenTheDrawingIsUnchanged) {
    EXPECT_FALSE(DisplayOptions{}.showNames);
    const Calls with = recordScreen(600, 400);
    content.options.showNames = false;
    const Calls without = recordScreen(600, 400);
    for (const std::string& call : without)
        EXPECT_EQ(call.find("Anna"), std::string::npos) << call;
    // The names come last, on top of the curves: without them the rest is the same.
    ASSERT_LT(without.size(), with.size());
    EXPECT_EQ(Calls(with.begin(), with.begin() + without.size()), without);
}

// The recording space makes every character one box wide: "Anna" is 56 units.
TEST_F(BandNames, EachBandsNameAtItsTopLeftOnItsBackground) {
    const Calls calls = recordScreen(600, 400);
    // Band 1 reaches the top; band 2 ends below the rule at 228 to 230.
    for (const char* call :
         {"SetCharBox 14 14", "FillRect (3,375) (65,398) 15", "CharStringAt (6,381) Anna",
          "FillRect (3,202) (65,225) 15", "CharStringAt (6,208) Bert"})
        EXPECT_TRUE(contains(calls, call)) << call;
    content.options.inColor = false;
    EXPECT_TRUE(contains(recordScreen(600, 400), "FillRect (3,375) (65,398) -2"));
}

TEST_F(BandNames, NameMovesRightWhenItWouldCoverTheCurrentDay) {
    struct Case {
        int column; // of the current day, 20 units wide
        int left;   // of the name's backing
    };
    // The backing spans x 3 to 65; the column's edge lines count.
    for (const Case c : {Case{0, 535}, Case{3, 535}, Case{4, 3}, Case{-1, 3}, Case{20, 3}}) {
        content.currentDay = FirstOfJanuary1996 + c.column;
        const std::string fill = "FillRect (" + std::to_string(c.left) + ",375) (" +
                                 std::to_string(c.left + 62) + ",398) 15";
        EXPECT_TRUE(contains(recordScreen(600, 400), fill)) << "column " << c.column;
    }
}

TEST_F(BandNames, TooLowABandGoesWithoutItsName) {
    const auto names = [](const Calls& calls) {
        return std::count_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.rfind("CharStringAt", 0) == 0 && (call.find("Anna") != std::string::npos ||
                                                          call.find("Bert") != std::string::npos);
        });
    };
    EXPECT_EQ(names(recordScreen(600, 400)), 2);
    // Bands of 26 units cannot hold a backing of 23 and keep clear of the rules.
    EXPECT_EQ(names(recordScreen(600, 58 + 2 * 26)), 0);
}

TEST_F(BandNames, ReadOnScreenAboveTheCurves) {
    const QRgb background = Palette::color(CLR_PALEGRAY).rgb();
    const Rect backing{3, 375, 65, 398};
    const QImage image = paintScreen(600, 400);
    const Area name = areaOf(image, backing, background);
    EXPECT_GT(name.other, 20) << "the name's letters";
    EXPECT_GE(contrast(name.darkest, background), 4.5);
    // All four curves pass through this corner near their peaks; none of
    // their colours shows through the backing.
    for (ColorIndex curve : {CLR_RED, CLR_DARKGREEN, CLR_YELLOW, CLR_BLUE})
        for (int y = backing.bottom; y < backing.top; ++y)
            for (int x = backing.left; x < backing.right; ++x)
                ASSERT_NE(image.pixel(x, 399 - y) | 0xff000000, Palette::color(curve).rgb())
                    << x << "," << y;
    content.options.showNames = false;
    const QImage bare = paintScreen(600, 400);
    EXPECT_GT(areaOf(bare, backing, background).other, 0) << "the curves, without the name";
    // Away from the names the pixels stay as they were: below band 2's name.
    EXPECT_EQ(bare.copy(0, 400 - 200, 600, 140), image.copy(0, 400 - 200, 600, 140));
}

TEST_F(BandNames, ReadOnThePageOnWhite) {
    // 1000 x 1400: L = 140, names 23 high with margins of 5.
    const QImage page = paintPage(1000, 1400);
    const QRgb white = qRgb(255, 255, 255);
    const int box = 140 / 6, margin = 140 / 24;
    const int top = 1400 - 2;
    const Area name = areaOf(
        page,
        Rect{margin, top - box - box / 4 - 2 * margin, margin + 2 * margin + 2 * box, top - 1},
        white);
    EXPECT_GT(name.other, 30);
    EXPECT_GE(contrast(name.darkest, white), 4.5);
    content.options.showNames = false;
    const Area bare = areaOf(
        paintPage(1000, 1400),
        Rect{margin, top - box - box / 4 - 2 * margin, margin + 2 * margin + 2 * box, top - 1},
        white);
    EXPECT_LT(bare.other, name.other);
}

} // namespace
