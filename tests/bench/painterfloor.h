// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/presentationspace.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QRect>
#include <vector>

class QPainter;

// The floor of a drawing: the same primitives, captured once, then drawn
// with bare QPainter calls and nothing of the program in between. The
// capture converts to device coordinates as the painter space does.
class PainterFloor : public PresentationSpace {
public:
    PainterFloor(int width, int height, const QFont& font);

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setColor(ColorIndex color) override;
    void setLineType(LineType type) override;
    void setLineWidth(double width) override;
    void setCurrentPosition(Point point) override;
    void polyLine(const std::vector<Point>& points) override;
    void polyLineDisjoint(const std::vector<Point>& points) override;
    void fillRect(const Rect& rect, ColorIndex color) override;
    void setCharMode(int) override {}
    void setCharBox(int width, int height) override;
    void charStringAt(Point point, const QString& text) override;
    std::vector<int> charStringPositions(const QString& text) override;
    void intersectClipRect(const Rect&) override {}

    // Keeps only what reaches into the x span [left, right): lines that
    // cross it, the part of each polyline over it and the texts that may
    // reach it. The floor of repainting that span.
    void keepSpan(int left, int right);
    void replay(QPainter& painter) const;
    std::size_t primitives() const { return steps_.size(); }

private:
    struct Step {
        enum Kind { Fill, Lines, Polyline, Text } kind = Fill;
        QPen pen;
        QColor color;
        QRect rect;
        std::vector<QLineF> lines;
        QPolygonF polyline;
        QFont font;
        double scale = 1.0;
        QPointF at;
        QString text;
    };
    QPointF toDevice(Point p) const;
    QPen pen() const;

    int width_, height_;
    QFont baseFont_, font_;
    double scale_ = 1.0;
    ColorIndex color_ = CLR_BLACK;
    LineType lineType_ = LINETYPE_SOLID;
    double lineWidth_ = LINEWIDTH_NORMAL;
    Point current_;
    std::vector<Step> steps_;
};
