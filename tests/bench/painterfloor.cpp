// SPDX-License-Identifier: GPL-3.0-or-later
#include "painterfloor.h"

#include "platform/draw/painterpresentationspace.h"
#include "platform/draw/palette.h"

#include <QPainter>
#include <algorithm>

// Records drawing calls as steps, with pens, colours and device coordinates already worked out,
// and replays them through plain QPainter calls. The setters change only the current state; each
// drawing call copies what it needs into its step, so a later change does not touch what is
// recorded. Replay keeps the recorded order, since later steps paint over earlier ones. keepSpan
// drops steps for good, so a caller that still needs the whole drawing must thin a copy.
PainterFloor::PainterFloor(int width, int height, const QFont& font)
    : width_(width), height_(height), baseFont_(font), font_(font) {}

// Turns y, which counts upwards here, into Qt's downward rows and aims at the pixel's centre: with
// a height of 100, the point (0, 0) becomes (0.5, 99.5).
QPointF PainterFloor::toDevice(Point p) const {
    return QPointF(p.x + 0.5, height_ - 1 - p.y + 0.5);
}

QPen PainterFloor::pen() const {
    QPen pen(Palette::color(color_));
    // Never below one pixel; Qt takes a width of 0 as a cosmetic pen.
    pen.setWidthF(std::max(1.0, lineWidth_));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QList<qreal> dashes = Palette::dashPattern(lineType_, lineWidth_);
    if (!dashes.isEmpty())
        pen.setDashPattern(dashes);
    return pen;
}

void PainterFloor::setColor(ColorIndex color) {
    color_ = color;
}

void PainterFloor::setLineType(LineType type) {
    lineType_ = type;
}

void PainterFloor::setLineWidth(double width) {
    lineWidth_ = width;
}

void PainterFloor::setCurrentPosition(Point point) {
    current_ = point;
}

void PainterFloor::polyLine(const std::vector<Point>& points) {
    Step step;
    step.kind = Step::Polyline;
    step.pen = pen();
    // The line starts at the current position and leaves it at the last point, so successive calls
    // join up. An empty list does not move it.
    step.polyline << toDevice(current_);
    for (const Point& p : points)
        step.polyline << toDevice(p);
    steps_.push_back(std::move(step));
    if (!points.empty())
        current_ = points.back();
}

void PainterFloor::polyLineDisjoint(const std::vector<Point>& points) {
    Step step;
    step.kind = Step::Lines;
    step.pen = pen();
    // Points are taken in pairs and a last odd one is left out: five points give two lines.
    for (std::size_t i = 0; i + 1 < points.size(); i += 2)
        step.lines.emplace_back(toDevice(points[i]), toDevice(points[i + 1]));
    steps_.push_back(std::move(step));
}

void PainterFloor::fillRect(const Rect& rect, ColorIndex color) {
    Step step;
    step.kind = Step::Fill;
    // The row at rect.top itself is not filled: with a height of 100, a top of 100 starts at
    // device row 0.
    step.rect = QRect(rect.left, height_ - rect.top, rect.width(), rect.height());
    step.color = Palette::color(color);
    steps_.push_back(std::move(step));
}

void PainterFloor::setCharBox(int width, int height) {
    font_ = baseFont_;
    scale_ = 1.0;
    // A box without a positive width and height brings back the base font, unscaled.
    if (width <= 0 || height <= 0)
        return;
    font_.setPixelSize(height);
    // The height sets the font size and the width only stretches it: 50 by 10 would be 5 and is
    // held to 4.
    scale_ = std::clamp(static_cast<double>(width) / height,
                        PainterPresentationSpace::MinimumHorizontalScale, 4.0);
}

void PainterFloor::charStringAt(Point point, const QString& text) {
    Step step;
    step.kind = Step::Text;
    step.color = Palette::color(color_);
    step.font = font_;
    step.scale = scale_;
    step.at = QPointF(point.x, height_ - point.y);
    step.text = text;
    steps_.push_back(std::move(step));
}

std::vector<int> PainterFloor::charStringPositions(const QString& text) {
    // One entry more than there are characters, the last being the end of the text. Each character
    // counts as one pixel size: three at 10 pixels give 0, 10, 20, 30.
    std::vector<int> positions;
    for (int i = 0; i <= text.size(); ++i)
        positions.push_back(i * font_.pixelSize());
    return positions;
}

void PainterFloor::keepSpan(int left, int right) {
    // Allows one pixel on either side and takes the ends in any order: for a span of 10 to 20,
    // whatever touches 9 to 21 stays.
    const auto crosses = [&](double a, double b) {
        return std::max(a, b) >= left - 1 && std::min(a, b) <= right + 1;
    };
    // Kept steps are moved out of steps_, which is replaced as a whole at the end.
    std::vector<Step> kept;
    for (Step& step : steps_) {
        switch (step.kind) {
        case Step::Fill:
            if (crosses(step.rect.left(), step.rect.right()))
                kept.push_back(std::move(step));
            break;
        case Step::Lines: {
            std::vector<QLineF> lines;
            for (const QLineF& line : step.lines)
                if (crosses(line.x1(), line.x2()))
                    lines.push_back(line);
            step.lines = std::move(lines);
            kept.push_back(std::move(step));
            break;
        }
        case Step::Polyline: {
            QPolygonF part;
            for (int i = 0; i + 1 < step.polyline.size(); ++i) {
                if (!crosses(step.polyline[i].x(), step.polyline[i + 1].x()))
                    continue;
                if (part.isEmpty())
                    part << step.polyline[i];
                part << step.polyline[i + 1];
            }
            step.polyline = part;
            if (!part.isEmpty())
                kept.push_back(std::move(step));
            break;
        }
        case Step::Text:
            // A label reaches at most a few columns to the right.
            if (crosses(step.at.x(), step.at.x() + step.text.size() * step.font.pixelSize()))
                kept.push_back(std::move(step));
            break;
        }
    }
    steps_ = std::move(kept);
}

void PainterFloor::replay(QPainter& painter) const {
    for (const Step& step : steps_) {
        switch (step.kind) {
        case Step::Fill:
            painter.fillRect(step.rect, step.color);
            break;
        case Step::Lines:
            painter.setPen(step.pen);
            painter.drawLines(step.lines.data(), static_cast<int>(step.lines.size()));
            break;
        case Step::Polyline:
            painter.setPen(step.pen);
            painter.drawPolyline(step.polyline);
            break;
        case Step::Text:
            // The shift and stretch must not reach the next step. The text is drawn at the origin
            // after the shift, so the scale widens the letters without moving their start.
            painter.save();
            painter.setFont(step.font);
            painter.setPen(step.color);
            painter.translate(step.at);
            painter.scale(step.scale, 1.0);
            painter.drawText(QPointF(0, 0), step.text);
            painter.restore();
            break;
        }
    }
}
