// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartrenderer.h"

#include "chart/cyclestyle.h"
#include "chart/titlebreaker.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "platform/draw/presentationspace.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Coordinates far outside any window or page; the current day's column is
// kept within them so that a distant current day cannot overflow.
constexpr std::int64_t FarOutside = 1 << 24;

int columnX(std::int64_t column, int dayWidth) {
    return static_cast<int>(std::clamp(column * dayWidth, -FarOutside, FarOutside));
}

bool isWeekend(int weekday) {
    return weekday == 5 || weekday == 6;
}

void addLine(std::vector<Point>& lines, Point from, Point to) {
    lines.push_back(from);
    lines.push_back(to);
}

// How far beside a repainted span a grid line still counts: the screen's
// grid lines are one pixel wide, and a line ends a pixel either side of
// the span so that its ends lie outside it.
constexpr int GridMargin = 2;

// A vertical grid line, left out when it cannot reach a repainted span.
void addVertical(const PresentationSpace& space, std::vector<Point>& lines, int x, int bottom,
                 int top) {
    if (space.showsSpan(x - GridMargin, x + GridMargin + 1))
        addLine(lines, {x, bottom}, {x, top});
}

// A horizontal grid line from x = 0 to width, as the pieces over the
// repainted spans. A solid line's pixels do not depend on where it ends,
// so the pieces give the same pixels as the whole line.
void addHorizontal(const PresentationSpace& space, std::vector<Point>& lines, int y, int width) {
    if (space.repaintSpans().empty()) {
        addLine(lines, {0, y}, {width, y});
        return;
    }
    for (const auto& [left, right] : space.repaintSpans()) {
        const int from = std::max(0, left - GridMargin);
        const int to = std::min(width, right + GridMargin);
        if (from < to)
            addLine(lines, {from, y}, {to, y});
    }
}

// Whether a text starting between firstX and lastX can reach into a
// repainted span. No glyph of the character box is wider than twice its
// larger side; a few units to the left allow for glyphs that begin before
// their origin.
bool textShows(const PresentationSpace& space, const ChartLayout& layout, int firstX, int lastX,
               qsizetype length) {
    const int perCharacter = 2 * std::max(layout.charBoxWidth, layout.charBoxHeight);
    return space.showsSpan(firstX - 4, lastX + static_cast<int>(length) * perCharacter + 4);
}

// The stretches of a curve that can show, as first and last point index.
// A solid pen draws each stretch of segments that touches a repainted span,
// with one more segment on either side so that the joins in the span are
// those of the whole curve. A dashed pen begins its pattern at the curve's
// first point, so it keeps that start and ends after the last segment that
// shows. Without repainted spans this is the whole curve.
std::vector<std::pair<int, int>> shownStretches(const PresentationSpace& space,
                                                const std::vector<Point>& curve, bool solid) {
    const int last = static_cast<int>(curve.size()) - 1;
    std::vector<std::pair<int, int>> stretches;
    for (int i = 0; i < last; ++i) {
        const int left = std::min(curve[i].x, curve[i + 1].x);
        const int right = std::max(curve[i].x, curve[i + 1].x);
        if (!space.showsSpan(left - 1, right + 2))
            continue;
        const int from = solid ? std::max(0, i - 1) : 0;
        const int to = std::min(last, i + 2);
        if (!stretches.empty() && from <= stretches.back().second)
            stretches.back().second = to;
        else
            stretches.emplace_back(from, to);
    }
    return stretches;
}

constexpr double LegendSampleLineWidth = 6.0;
constexpr int LegendSampleLength = 60;
constexpr int LegendLabelOffset = 80;

} // namespace

ChartRenderer::ChartRenderer(const ChartContent& content, const TextSource& catalogue)
    : content_(content), catalogue_(catalogue) {}

void ChartRenderer::drawScreen(PresentationSpace& space, const CycleLook& look) const {
    const ChartLayout layout =
        ChartLayout::forScreen(space.width(), space.height(), content_.days, content_.personCount);
    const std::int64_t column = std::int64_t{content_.currentDay} - content_.firstDay;
    space.fillRect(Rect{columnX(column, layout.dayWidth), layout.columnBottom,
                        columnX(column + 1, layout.dayWidth), layout.height},
                   CLR_WHITE);
    drawGrid(space, layout);
    drawCurves(space, layout, look);
    drawNames(space, layout, look.backgroundColor());
}

void ChartRenderer::drawPage(PresentationSpace& space, const CycleLook& look) const {
    const int width = space.width();
    const int height = space.height();
    const ChartLayout layout =
        ChartLayout::forPage(width, height, content_.days, content_.personCount);
    space.intersectClipRect(Rect{0, 0, width, height});

    space.setLineWidth(LINEWIDTH_THICK);
    space.setCurrentPosition(Point{0, 0});
    // The right and top edges run along the last unit inside the clip; at
    // x = W and y = H they would lie outside it and hardly print.
    space.polyLine({{0, height - 1}, {width - 1, height - 1}, {width - 1, 0}, {0, 0}});
    space.setLineWidth(LINEWIDTH_NORMAL);

    drawGrid(space, layout);
    space.setLineWidth(LINEWIDTH_THICK);
    drawCurves(space, layout, look);
    drawNames(space, layout, CLR_WHITE);
    drawLegendRow(space, layout.columnBottom, look);
    drawTitle(space, layout.columnBottom);
}

void ChartRenderer::drawGrid(PresentationSpace& space, const ChartLayout& layout) const {
    const int width = layout.width;
    const int height = layout.height;
    const int dayWidth = layout.dayWidth;
    const int days = layout.days;

    std::vector<Point> separators;
    separators.reserve(2 * static_cast<std::size_t>(days));
    // Each separator starts its own dash pattern at its lower end, so
    // leaving out those beside the repainted spans changes no pixel.
    for (int i = 0; i < days; ++i)
        addVertical(space, separators, (i + 1) * dayWidth, layout.columnBottom, height);
    space.setLineType(LINETYPE_SHORTDASH);
    space.polyLineDisjoint(separators);

    std::vector<Point> solid;
    addHorizontal(space, solid, layout.columnBottom, width);
    addHorizontal(space, solid, layout.bandBottom, width);
    const std::int64_t column = std::int64_t{content_.currentDay} - content_.firstDay;
    addVertical(space, solid, columnX(column, dayWidth), layout.columnBottom, height);
    addVertical(space, solid, columnX(column + 1, dayWidth), layout.columnBottom, height);
    if (layout.hasMonthStripRule)
        addHorizontal(space, solid, layout.monthLineBottom, width);

    space.setCharMode(CM_MODE3);
    space.setCharBox(layout.charBoxWidth, layout.charBoxHeight);

    const auto monthLabel = [this](const CalendarDate& date) {
        return catalogue_.monthName(date.month) + u' ' + QString::number(date.year);
    };
    // Day number and weekday of the column starting at x0; single digits
    // sit in the middle of the column.
    const auto dayLabels = [&](int x0, DayNumber day, const CalendarDate& date) {
        // Both labels have at most two characters.
        if (!textShows(space, layout, x0, x0 + std::max(layout.labelOffsetX, dayWidth / 2), 2))
            return;
        space.setColor(isWeekend(Calendar::weekday(day)) ? CLR_RED : CLR_BLACK);
        space.charStringAt({x0 + layout.labelOffsetX, layout.weekdayY},
                           catalogue_.weekdayAbbreviation(Calendar::weekday(day)));
        const int numberX = date.day < 10 ? x0 + dayWidth / 2 : x0 + layout.labelOffsetX;
        space.charStringAt({numberX, layout.dayNumberY}, QString::number(date.day));
        space.setColor(CLR_BLACK);
    };
    const auto monthLabelAt = [&](Point at, const CalendarDate& date) {
        const QString label = monthLabel(date);
        if (textShows(space, layout, at.x, at.x, label.size()))
            space.charStringAt(at, label);
    };

    const CalendarDate first = Calendar::date(content_.firstDay);
    // A month that begins within the next few columns gets its label there.
    if (first.day < 25)
        monthLabelAt({layout.firstMonthLabelX, layout.monthLabelY}, first);
    dayLabels(0, content_.firstDay, first);

    for (int i = 0; i < days; ++i) {
        const int x0 = (i + 1) * dayWidth;
        const DayNumber day = content_.firstDay + i + 1;
        const CalendarDate date = Calendar::date(day);
        dayLabels(x0, day, date);
        if (date.day == 1) {
            monthLabelAt({x0 + layout.labelOffsetX, layout.monthLabelY}, date);
            addVertical(space, solid, x0, layout.monthLineBottom, height);
        }
    }

    const int persons = layout.personCount;
    for (int i = 1; i < persons; ++i) {
        const int y = layout.ruleY(i);
        addHorizontal(space, solid, y, width);
        addHorizontal(space, solid, y + 1, width);
        addHorizontal(space, solid, y - 1, width);
    }
    for (int i = 0; i < persons; ++i)
        addHorizontal(space, solid, layout.zeroLineY(i), width);

    space.setLineType(LINETYPE_SOLID);
    space.setColor(CLR_BLACK);
    space.polyLineDisjoint(solid);
}

void ChartRenderer::drawCurves(PresentationSpace& space, const ChartLayout& layout,
                               const CycleLook& look) const {
    if (!content_.samples)
        return;
    const int points = 2 * layout.days + 1;
    std::vector<Point> curve(static_cast<std::size_t>(points));
    const double halfAmplitude = layout.amplitude / 2.0;
    for (int k = 1; k <= layout.personCount; ++k) {
        if (!content_.hasBirthYear[k - 1])
            continue;
        const double base = layout.bandBase(k);
        for (CycleKind kind : allCycleKinds) {
            if (!content_.options.shows(kind))
                continue;
            const double* samples = content_.samples->samplesOf(kind, k);
            for (int j = 0; j < points; ++j) {
                // Rounded to nearest with ties to even, the drawing's rule.
                curve[j] = Point{
                    (j * layout.dayWidth) / 2,
                    static_cast<int>(std::nearbyint((samples[j] + 1.0) * halfAmplitude + base))};
            }
            CycleStyles::selectPen(space, kind, look);
            const bool solid = CycleStyles::lineType(kind, look) == LINETYPE_SOLID;
            for (const auto& [from, to] : shownStretches(space, curve, solid)) {
                space.setCurrentPosition(curve[from]);
                space.polyLine(std::vector<Point>(curve.begin() + from, curve.begin() + to + 1));
            }
        }
    }
}

void ChartRenderer::drawNames(PresentationSpace& space, const ChartLayout& layout,
                              ColorIndex background) const {
    if (!content_.options.showNames || layout.personCount == 0)
        return;
    const int box = layout.nameCharBox;
    const int margin = layout.nameMargin;
    // Room for the ascent above the base line and the descent below it.
    const int backingHeight = box + box / 4 + 2 * margin;
    // A band too low for its name keeps its curves clear instead.
    if (layout.bandHeight < backingHeight + 4)
        return;
    const std::int64_t column = std::int64_t{content_.currentDay} - content_.firstDay;
    const int columnLeft = columnX(column, layout.dayWidth);
    const int columnRight = columnX(column + 1, layout.dayWidth);
    space.setCharMode(CM_MODE3);
    space.setCharBox(box, box);
    for (int k = 1; k <= layout.personCount; ++k) {
        const QString& name = content_.names[k - 1];
        if (name.isEmpty())
            continue;
        const int backingWidth = space.charStringPositions(name).back() + 2 * margin;
        int left = margin;
        // The column's edge lines count as part of it.
        if (left <= columnRight && columnLeft < left + backingWidth)
            left = std::max(margin, layout.width - margin - backingWidth);
        const int top = layout.bandTop(k) - 2;
        const int baseline = top - margin - box;
        space.fillRect(Rect{left, top - backingHeight, left + backingWidth, top}, background);
        space.setColor(CLR_BLACK);
        space.charStringAt(Point{left + margin, baseline}, name);
    }
}

void ChartRenderer::drawLegendRow(PresentationSpace& space, int strip,
                                  const CycleLook& look) const {
    const int width = space.width();
    space.setLineWidth(LegendSampleLineWidth);
    space.setCharBox(strip / 8, strip / 8);
    const int lineY = strip / 20 + 2;
    const int labelY = strip / 40 + 2;
    for (CycleKind kind : allCycleKinds) {
        const int x = (cycleIndex(kind) * width) / 4 + width / 40;
        CycleStyles::selectPen(space, kind, look);
        space.setCurrentPosition(Point{x, lineY});
        space.polyLine({Point{x + LegendSampleLength, lineY}});
        space.setColor(CLR_BLACK);
        space.charStringAt(
            Point{x + LegendLabelOffset, labelY},
            catalogue_.loadText(CycleStyles::of(kind).nameTextId, TextBuffer::ShortName));
    }
}

QString ChartRenderer::pageTitle() const {
    QString title = catalogue_.loadText(TextId::PrintHeading, TextBuffer::Line);
    for (int k = 1; k <= content_.personCount; ++k)
        title += content_.names[k - 1] +
                 (k < content_.personCount ? QStringLiteral(", ") : QStringLiteral("."));
    return title;
}

void ChartRenderer::drawTitle(PresentationSpace& space, int strip) const {
    const int margin = strip / 8; // M
    space.setCharBox(strip / 6, strip / 6);
    const QString title = pageTitle();
    int y = 4 * margin + 2;
    for (const QString& line :
         TitleBreaker::lines(title, space.charStringPositions(title), space.width() - 2 * margin)) {
        space.charStringAt(Point{margin, y}, line);
        y -= margin;
    }
}
