// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/painterpresentationspace.h"

#include "platform/draw/palette.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <cmath>

PainterPresentationSpace::PainterPresentationSpace(QPainter& painter, int width, int height)
    : painter_(painter), width_(width), height_(height), baseFont_(QApplication::font()),
      font_(baseFont_) {
    applyPen();
}

QPointF PainterPresentationSpace::toDevice(Point p) const {
    // Pixel centres: drawing row y is device row height - 1 - y.
    return QPointF(p.x + 0.5, height_ - 1 - p.y + 0.5);
}

QColor PainterPresentationSpace::colour(ColorIndex color) const {
    const QColor full = Palette::color(color, scheme_);
    if (!grey_)
        return full;
    const int level = qGray(full.rgb());
    return QColor(level, level, level, full.alpha());
}

void PainterPresentationSpace::applyPen() {
    QPen pen(colour(color_));
    // A drawing scaled down (a picture of the page) keeps every line at
    // least one device pixel wide, as a viewer shows thin lines of a PDF.
    const double scale = std::abs(painter_.worldTransform().m11());
    const double thinnest = scale > 0.0 && scale < 1.0 ? 1.0 / scale : 1.0;
    pen.setWidthF(std::max(thinnest, lineWidth_));
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    const QList<qreal> dashes = Palette::dashPattern(lineType_, lineWidth_);
    if (dashes.isEmpty())
        pen.setStyle(Qt::SolidLine);
    else
        pen.setDashPattern(dashes);
    painter_.setPen(pen);
}

void PainterPresentationSpace::setColor(ColorIndex color) {
    color_ = color;
    applyPen();
}

void PainterPresentationSpace::setLineType(LineType type) {
    lineType_ = type;
    applyPen();
}

void PainterPresentationSpace::setLineWidth(double width) {
    lineWidth_ = width;
    applyPen();
}

void PainterPresentationSpace::setCurrentPosition(Point point) {
    current_ = point;
}

void PainterPresentationSpace::polyLine(const std::vector<Point>& points) {
    if (points.empty())
        return;
    QPainterPath path(toDevice(current_));
    for (const Point& p : points)
        path.lineTo(toDevice(p));
    painter_.drawPath(path);
    current_ = points.back();
}

void PainterPresentationSpace::polyLineDisjoint(const std::vector<Point>& points) {
    QVector<QLineF> lines;
    lines.reserve(static_cast<int>(points.size() / 2));
    for (size_t i = 0; i + 1 < points.size(); i += 2)
        lines.append(QLineF(toDevice(points[i]), toDevice(points[i + 1])));
    painter_.drawLines(lines);
    if (!points.empty())
        current_ = points.back();
}

void PainterPresentationSpace::fillRect(const Rect& rect, ColorIndex color) {
    if (rect.isEmpty())
        return;
    // Rows bottom .. top - 1 are filled; in device rows that is
    // height - top .. height - 1 - bottom.
    painter_.fillRect(QRect(rect.left, height_ - rect.top, rect.width(), rect.height()),
                      colour(color));
}

void PainterPresentationSpace::setCharMode(int) {}

void PainterPresentationSpace::setCharBox(int width, int height) {
    font_ = baseFont_;
    horizontalScale_ = 1.0;
    if (height <= 0 || width <= 0)
        return;
    // The box is the em square: its height is the font size and its width
    // the em's width, so text is scaled horizontally by width / height.
    // The scale goes through the painter rather than the font's stretch,
    // which print and PDF output ignore. Below MinimumHorizontalScale
    // letters stop being readable; they may then crowd their neighbours.
    font_.setPixelSize(height);
    horizontalScale_ = std::clamp(static_cast<double>(width) / height, MinimumHorizontalScale, 4.0);
}

void PainterPresentationSpace::charStringAt(Point point, const QString& text) {
    painter_.save();
    painter_.setFont(font_);
    painter_.setPen(colour(color_));
    painter_.translate(point.x, height_ - point.y);
    painter_.scale(horizontalScale_, 1.0);
    painter_.drawText(QPointF(0, 0), text);
    painter_.restore();
    current_ = point;
}

std::vector<int> PainterPresentationSpace::charStringPositions(const QString& text) {
    // One shaping of the whole text, rather than one for every prefix: a
    // page title of a hundred characters shaped a hundred times cost more
    // than the rest of the page's texts together.
    QTextLayout layout(text, font_, painter_.device());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<int> positions;
    positions.reserve(text.size() + 1);
    for (int i = 0; i <= text.size(); ++i)
        positions.push_back(static_cast<int>(
            std::lround(horizontalScale_ * (line.isValid() ? line.cursorToX(i) : 0))));
    return positions;
}

void PainterPresentationSpace::intersectClipRect(const Rect& rect) {
    painter_.setClipRect(QRect(rect.left, height_ - rect.top, rect.width(), rect.height()),
                         Qt::IntersectClip);
}

void PainterPresentationSpace::setBaseFont(const QFont& font) {
    baseFont_ = font;
    font_ = font;
}

void PainterPresentationSpace::setColorScheme(ColorScheme scheme) {
    scheme_ = scheme;
    applyPen();
}

void PainterPresentationSpace::setGrey(bool grey) {
    grey_ = grey;
    applyPen();
}
