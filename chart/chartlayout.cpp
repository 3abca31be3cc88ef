// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartlayout.h"

#include <algorithm>
#include <cstdint>

namespace {

int dayWidthFor(int width, int days) {
    return static_cast<std::int16_t>(width / std::max(days, 1) + 1);
}

// What screen and page have in common: the area, the range and the day width.
ChartLayout commonLayout(int width, int height, int days, int personCount) {
    ChartLayout layout;
    layout.width = width;
    layout.height = height;
    layout.days = days;
    layout.personCount = personCount;
    layout.dayWidth = dayWidthFor(width, days);
    return layout;
}

} // namespace

ChartLayout ChartLayout::forScreen(int width, int height, int days, int personCount) {
    ChartLayout layout = commonLayout(width, height, days, personCount);
    layout.columnBottom = 20;
    layout.bandBottom = 58;
    if (personCount > 0) {
        layout.bandHeight = (height - 58) / personCount;
        layout.amplitude = (height - 60) / personCount - 4;
    }
    layout.bandBaseOffset = 60;
    layout.monthLineBottom = 0;
    layout.monthLabelY = 4;
    layout.firstMonthLabelX = 4;
    layout.labelOffsetX = 4;
    layout.dayNumberY = 26;
    layout.weekdayY = 42;
    layout.charBoxWidth = layout.dayWidth / 2;
    layout.charBoxHeight = 16;
    layout.nameCharBox = 14;
    layout.nameMargin = 3;
    layout.fillsCurrentDay = true;
    layout.hasMonthStripRule = false;
    return layout;
}

int ChartLayout::columnAt(int x) const {
    return static_cast<std::int16_t>(x) / static_cast<std::int16_t>(dayWidth);
}

int ChartLayout::bandAt(int y) const {
    if (!isInsideBands(y) || personCount == 0)
        return 0;
    // Measured from the lowest band's base over the whole band area; low areas put the
    // formula outside the bands.
    const int k = personCount - ((y - bandBaseOffset) * personCount) / (height - bandBottom);
    return std::clamp(k, 1, personCount);
}

ChartLayout ChartLayout::forPage(int width, int height, int days, int personCount) {
    const int strip = height / 10;      // L
    const int bottom = (3 * strip) / 2; // T
    ChartLayout layout = commonLayout(width, height, days, personCount);
    layout.columnBottom = strip;
    layout.bandBottom = bottom;
    if (personCount > 0) {
        layout.bandHeight = (height - bottom) / personCount;
        layout.amplitude = (height - bottom) / personCount - 4;
    }
    layout.bandBaseOffset = bottom + 2;
    layout.monthLineBottom = strip - strip / 3;
    layout.monthLabelY = strip - strip / 3 + 8;
    layout.firstMonthLabelX = 9;
    layout.labelOffsetX = 5;
    layout.dayNumberY = strip + 9;
    layout.weekdayY = strip + strip / 4 + 9;
    // Two thirds of a day is wider than two-letter labels with wide
    // letters ("We", "Mo") can be at this height: they would run into the
    // next column. Narrow the box so that two em-wide letters of about
    // 0.8 em each fit between the label offset and the next column.
    layout.charBoxWidth =
        std::min((2 * layout.dayWidth) / 3, (layout.dayWidth - layout.labelOffsetX - 2) * 10 / 16);
    layout.charBoxHeight = strip / 3;
    // As high as the title's letters.
    layout.nameCharBox = strip / 6;
    layout.nameMargin = std::max(3, strip / 24);
    layout.fillsCurrentDay = false;
    layout.hasMonthStripRule = true;
    return layout;
}
