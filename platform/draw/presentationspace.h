// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

#include <QString>
#include <utility>
#include <vector>

// The drawing interface of the chart, the print-out, the legend and the
// status line. Coordinates are integers with the origin at the lower left
// and y upward; the implementations convert to their device.
class PresentationSpace {
public:
    virtual ~PresentationSpace() = default;

    // Width and height of the drawing area.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void setColor(ColorIndex color) = 0;
    virtual void setLineType(LineType type) = 0;
    virtual void setLineWidth(double width) = 0;
    virtual void setCurrentPosition(Point point) = 0;
    // Lines from the current position through every point; the last point
    // becomes the current position.
    virtual void polyLine(const std::vector<Point>& points) = 0;
    // Separate lines, one for each pair of points.
    virtual void polyLineDisjoint(const std::vector<Point>& points) = 0;
    // Fills the rectangle (right and top edges excluded) in the given colour.
    virtual void fillRect(const Rect& rect, ColorIndex color) = 0;
    virtual void setCharMode(int mode) = 0;
    // The size of one character cell; texts are scaled to it.
    virtual void setCharBox(int width, int height) = 0;
    // Draws text with the left end of its base line at the point, in the
    // current colour.
    virtual void charStringAt(Point point, const QString& text) = 0;
    // The x position of each character's left edge relative to the start
    // of the text, and the end position: text.size() + 1 values.
    virtual std::vector<int> charStringPositions(const QString& text) = 0;
    // Restricts all later drawing to the rectangle.
    virtual void intersectClipRect(const Rect& rect) = 0;

    // The x spans [left, right) of the region being repainted. Drawing
    // outside all of them cannot show, so a drawing may leave it out; a
    // space without spans shows everything.
    void setRepaintSpans(std::vector<std::pair<int, int>> spans) { spans_ = std::move(spans); }
    const std::vector<std::pair<int, int>>& repaintSpans() const { return spans_; }
    bool showsSpan(int left, int right) const {
        if (spans_.empty())
            return true;
        for (const auto& [spanLeft, spanRight] : spans_)
            if (left < spanRight && spanLeft < right)
                return true;
        return false;
    }

private:
    std::vector<std::pair<int, int>> spans_;
};
