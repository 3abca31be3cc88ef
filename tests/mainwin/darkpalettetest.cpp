// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows on a dark desktop: every contrast is measured on
// the pixels that were drawn, not taken from the colour table.
#include "chart/chartexport.h"
#include "mainwin/logodialog.h"
#include "mainwindowfixture.h"
#include "platform/draw/palette.h"
#include "platform/window/clientwindow.h"
#include "platform/window/statusline.h"
#include "platform/window/toolbarstrip.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

// The dark palette that desktops built on the Fusion style commonly use.
QPalette darkFusionPalette() {
    // Starts from a default QPalette and sets the roles one by one.
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor base(35, 35, 35);
    const QColor disabled(127, 127, 127);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(45, 45, 45));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    // These must follow the general calls: setColor without a group sets the role in every group
    // and would overwrite the grey of the disabled texts.
    dark.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    dark.setColor(QPalette::Disabled, QPalette::Text, disabled);
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    return dark;
}

// Draws the widget with its children into a picture of its own size. The format has no
// transparency, so pixels of two pictures can be compared directly.
QImage rendered(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_RGB32);
    widget.render(&image);
    return image;
}

// The colour that covers most of an area.
QColor mostCommon(const QImage& image, const QRect& area) {
    // The area must hold at least one pixel and lie inside the image, since the largest entry of
    // an empty map could not be read.
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    // With equal counts the first entry wins, which in this map is the lowest colour value.
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first);
}

// Of the pixels where two drawings differ, the colour that most of them
// have in the second: the pen that drew what the second adds.
QColor addedColor(const QImage& without, const QImage& with) {
    // Both pictures must have the same size, because the loops run over the second and read the
    // first at the same place.
    std::map<QRgb, int> counts;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ++counts[with.pixel(x, y)];
    // Equal pictures give an invalid colour: nothing was added.
    if (counts.empty())
        return QColor();
    return QColor(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first);
}

// Text is smoothed at its edges; its colour is that of the pixels that
// stand out most from the background, among those a filter accepts.
template <typename Accept>
QColor strongestAgainst(const QImage& image, const QRect& area, const QColor& background,
                        Accept accept) {
    // Starting from the background means a ratio of 1 to beat. If the filter accepts no pixel, the
    // background itself comes back, which is why callers test the hue of the result as well.
    QColor best = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel(image.pixel(x, y));
            if (accept(pixel) && Palette::contrastRatio(pixel, background) >
                                     Palette::contrastRatio(best, background))
                best = pixel;
        }
    return best;
}

// The form without a filter, for text whose hue does not matter.
QColor strongestAgainst(const QImage& image, const QRect& area, const QColor& background) {
    return strongestAgainst(image, area, background, [](const QColor&) { return true; });
}

// Red lies on both sides of the point where the hue circle closes, so 350 and 10 both count. Greys
// have the hue -1, which would pass as below 20; the saturation test keeps them out.
bool reddish(const QColor& c) {
    return c.hsvSaturation() > 60 && (c.hsvHue() < 20 || c.hsvHue() > 340);
}

// Pure blue has the hue 240 and lies inside the range. Greys fail on saturation here too.
bool bluish(const QColor& c) {
    return c.hsvSaturation() > 60 && c.hsvHue() > 190 && c.hsvHue() < 250;
}

// Takes the shorter way round the circle: 350 and 10 differ by 340, and 360 - 340 gives 20. The
// result never exceeds 180 for colours that have a hue.
int hueDistance(const QColor& a, const QColor& b) {
    const int d = std::abs(a.hsvHue() - b.hsvHue());
    return std::min(d, 360 - d);
}

// Keeps the palette found at the start and puts it back at the end, since the palette belongs to
// the whole application and would otherwise colour later tests.
class DarkPaletteTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        light = QApplication::palette();
    }
    void TearDown() override {
        // Done while the window still exists, so the change is delivered before the base fixture
        // clears up.
        setDesktopPalette(light);
        MainWindowFixture::TearDown();
    }
    // Widgets take a new palette from a posted event, as on a desktop
    // whose theme changes while the program runs.
    static void setDesktopPalette(const QPalette& palette) {
        QApplication::setPalette(palette);
        drain();
    }
    static void useDarkDesktop() { setDesktopPalette(darkFusionPalette()); }

    // A chart of two persons with only the given cycles drawn.
    QImage chartWith(std::initializer_list<CycleKind> shown) {
        // Every kind is set on or off in each call, so a picture does not depend on the call
        // before it.
        DisplayOptions& options = TestState::displayOptions();
        for (CycleKind kind : allCycleKinds)
            options.setShows(kind, std::find(shown.begin(), shown.end(), kind) != shown.end());
        return rendered(*window->chart());
    }

    QPalette light;
};

// Measures the curves by difference: a chart without cycles is the reference, and each cycle is
// then drawn alone over it. Lines must reach a ratio of 3 and text 4.5.
TEST_F(DarkPaletteTest, ChartCurvesAndTextsKeepTheirContrast) {
    storePersons(2);
    open();
    // A fixed size keeps the sampled areas at known places.
    window->chart()->resize(620, 400);
    useDarkDesktop();
    const QImage bare = chartWith({});
    const ChartLayout layout = window->chart()->layout();
    const int dayWidth = layout.dayWidth;
    // The first day is column 0, so a current day seven days later stands in column 7.
    const int column = window->chart()->currentDay() - window->chart()->firstDay();
    // Starts 2 pixels inside the column and is 6 narrower than it, which leaves the column's edges
    // out of the sample.
    const QColor background = mostCommon(bare, QRect(2, 2, dayWidth - 6, 100));
    // The current day has a background of its own, so each curve has to stand out from both.
    const QColor today = mostCommon(bare, QRect(column * dayWidth + 2, 2, dayWidth - 6, 100));
    EXPECT_LT(Palette::relativeLuminance(background), 0.05) << background.name().toStdString();
    EXPECT_NE(today, background);

    std::vector<QColor> curves;
    for (CycleKind kind : allCycleKinds) {
        // The pixels that differ from the bare chart are those of this one curve, and their most
        // frequent colour is taken as that of its pen.
        const QColor curve = addedColor(bare, chartWith({kind}));
        SCOPED_TRACE(curve.name().toStdString());
        EXPECT_GE(Palette::contrastRatio(curve, background), 3.0);
        EXPECT_GE(Palette::contrastRatio(curve, today), 3.0);
        curves.push_back(curve);
    }
    // Compares each pair once. The hues must lie at least 45 degrees apart, so that curves can be
    // told apart by colour.
    for (size_t i = 0; i < curves.size(); ++i)
        for (size_t j = i + 1; j < curves.size(); ++j)
            EXPECT_GE(hueDistance(curves[i], curves[j]), 45) << i << " " << j;
    // The colour-blind safe set tells vermilion from orange by lightness as
    // much as by hue; it keeps the contrast, each curve in a colour of its own.
    TestState::displayOptions().safeColours = true;
    // The bare chart still serves as the reference, as it holds no curve.
    std::vector<QColor> safeCurves;
    for (CycleKind kind : allCycleKinds) {
        const QColor curve = addedColor(bare, chartWith({kind}));
        SCOPED_TRACE(curve.name().toStdString());
        EXPECT_GE(Palette::contrastRatio(curve, background), 3.0);
        EXPECT_GE(Palette::contrastRatio(curve, today), 3.0);
        EXPECT_EQ(std::count(safeCurves.begin(), safeCurves.end(), curve), 0);
        // A colour kept from the first set would mean that the switch had no effect on this curve.
        EXPECT_EQ(std::count(curves.begin(), curves.end(), curve), 0);
        safeCurves.push_back(curve);
    }
    // The options are shared, so the normal colours are put back before anything else is drawn.
    TestState::displayOptions().safeColours = false;

    // The label strip: day numbers and weekdays, the weekend in red.
    const QRect labels(0, bare.height() - 60, bare.width(), 60);
    const QColor labelBackground = mostCommon(bare, labels);
    EXPECT_GE(
        Palette::contrastRatio(strongestAgainst(bare, labels, labelBackground), labelBackground),
        4.5);
    const QColor weekend = strongestAgainst(bare, labels, labelBackground, reddish);
    // Fails when the strip has no red pixel, because the search then returns its grey background.
    EXPECT_TRUE(reddish(weekend));
    EXPECT_GE(Palette::contrastRatio(weekend, labelBackground), 4.5);
}

// Goes through the surfaces around the chart, each measured against the background found in its
// own picture.
TEST_F(DarkPaletteTest, StripsLegendAndLogoTurnDarkWithReadableText) {
    storePersons(1, "LegendVisible=1\n");
    open();
    // Opened on a light desktop, the box follows the change.
    LogoDialog box(1000);
    box.start();
    useDarkDesktop();

    StatusLine& status = *window->statusLine();
    // The hint is set in blue, and the blue that is actually drawn must still be readable on the
    // dark strip.
    status.setStatusText(CLR_BLUE, QStringLiteral("Show or hide legend"), StatusLine::FieldId);
    QImage line = rendered(status);
    const QColor strip = mostCommon(line, line.rect());
    EXPECT_LT(Palette::relativeLuminance(strip), 0.05);
    const QColor hint = strongestAgainst(line, line.rect(), strip, bluish);
    EXPECT_TRUE(bluish(hint));
    EXPECT_GE(Palette::contrastRatio(hint, strip), 4.5);
    status.setStatusText(CLR_BLACK, QString(), StatusLine::FieldId);
    status.setStatusText(CLR_BLACK, QStringLiteral("P1"), StatusLine::FieldId);
    // Drawn again, since the first picture still shows the hint.
    line = rendered(status);
    EXPECT_GE(Palette::contrastRatio(strongestAgainst(line, line.rect(), strip), strip), 4.5);

    QImage toolbar = rendered(*window->toolbar());
    // Toolbar and status line must have exactly the same background, not merely two dark ones.
    EXPECT_EQ(mostCommon(toolbar, toolbar.rect()), strip);

    ClientWindow& legend = *window->legend()->client();
    const QImage rows = rendered(legend);
    const QColor legendBackground = mostCommon(rows, rows.rect());
    EXPECT_LT(Palette::relativeLuminance(legendBackground), 0.05);
    // Rows are counted from the bottom edge: the line of row 0 lies 70 pixels above the last pixel
    // row, that of row 3 only 10. In a legend 100 pixels high these are y = 29 and y = 89.
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        // Each row: its sample line, then its name above its text line.
        const int lineRow = legend.height() - 1 - (70 - 20 * row);
        // One pixel is enough here, as x = 20 lies on the sample line.
        const QColor sample = QColor(rows.pixel(20, lineRow));
        EXPECT_GE(Palette::contrastRatio(sample, legendBackground), 3.0);
        // Begins to the right of the sample and covers the 10 pixels above the line, the line's
        // own row and one below it.
        const QRect text(45, lineRow - 10, 50, 12);
        EXPECT_GE(Palette::contrastRatio(strongestAgainst(rows, text, legendBackground),
                                         legendBackground),
                  4.5);
    }

    const QImage logo = rendered(box);
    QWidget* name = box.controlWidget(LogoDialog::ProductNameId);
    const QRect nameArea = name->geometry();
    // The product name and the version are each measured against the background around them, as
    // the two need not be the same.
    const QColor nameBackground = mostCommon(logo, nameArea);
    const QColor product = strongestAgainst(logo, nameArea, nameBackground, reddish);
    EXPECT_TRUE(reddish(product));
    EXPECT_GE(Palette::contrastRatio(product, nameBackground), 4.5);
    const QRect versionArea = box.controlWidget(LogoDialog::VersionId)->geometry();
    const QColor boxBackground = mostCommon(logo, versionArea);
    const QColor version = strongestAgainst(logo, versionArea, boxBackground, bluish);
    EXPECT_TRUE(bluish(version));
    EXPECT_GE(Palette::contrastRatio(version, boxBackground), 4.5);
    // Ends the box that start() opened.
    box.reject();
}

// Back on a light desktop every pixel is as before; black and white, the
// export and the printed page never take the dark colours.
TEST_F(DarkPaletteTest, LightDesktopBlackAndWhiteAndFilesStayAsThePage) {
    // The pictures taken now, before the palette changes, are what the later ones must equal.
    storePersons(2, "LegendVisible=1\n");
    open();
    window->chart()->resize(620, 400);
    ChartWindow& chart = *window->chart();
    ClientWindow& legend = *window->legend()->client();
    const QImage lightChart = rendered(chart);
    const QImage lightLegend = rendered(legend);
    const QImage lightStatus = rendered(*window->statusLine());
    // The file name decides the format. The file is read back, so the comparison is of pixels and
    // not of bytes.
    auto exported = [&](const QString& name) {
        const QString path = directory.file(name);
        EXPECT_TRUE(ChartExport::write(chart, path, *ChartExport::formatOf(path)).ok);
        return QImage(path);
    };
    const QImage lightFile = exported(QStringLiteral("light.png"));

    useDarkDesktop();
    // Shows that the dark palette does reach the chart on screen; without this, the equal exports
    // below would prove nothing.
    EXPECT_NE(rendered(chart), lightChart);
    EXPECT_EQ(exported(QStringLiteral("dark.png")), lightFile);
    DisplayOptions& options = TestState::displayOptions();
    options.inColor = false;
    // Chart and legend each hold a background colour, so the changed option has to be handed to
    // both before they are drawn.
    chart.setBackgroundColor(options.backgroundColor());
    legend.setBackgroundColor(options.backgroundColor());
    const QImage darkDesktopMono = rendered(chart);
    const QImage darkDesktopMonoLegend = rendered(legend);
    setDesktopPalette(light);
    // The option is still black and white here and only the desktop has changed, so a difference
    // could come from the palette alone.
    EXPECT_EQ(darkDesktopMono, rendered(chart));
    EXPECT_EQ(darkDesktopMonoLegend, rendered(legend));

    // Colour returns on the light desktop, and the pictures must match the first ones pixel for
    // pixel.
    options.inColor = true;
    chart.setBackgroundColor(options.backgroundColor());
    legend.setBackgroundColor(options.backgroundColor());
    EXPECT_EQ(rendered(chart), lightChart);
    EXPECT_EQ(rendered(legend), lightLegend);
    // The status line was given no colour by hand; it has to find its way back from the palette
    // change itself.
    EXPECT_EQ(rendered(*window->statusLine()), lightStatus);
}

} // namespace
