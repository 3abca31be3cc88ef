// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/presentationspace.h"

#include <string>
#include <vector>

// Records every drawing call so that tests can hold a drawing against the
// exact sequence it must produce. Each call is kept as one line of text,
// for example "SetColor 2", "PolyLine (0,0) (5,5)", "CharStringAt (4,4) Mo".
class RecordingPresentationSpace : public PresentationSpace {
public:
    RecordingPresentationSpace(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void setColor(ColorIndex color) override;
    void setLineType(LineType type) override;
    void setLineWidth(double width) override;
    void setCurrentPosition(Point point) override;
    void polyLine(const std::vector<Point>& points) override;
    void polyLineDisjoint(const std::vector<Point>& points) override;
    void fillRect(const Rect& rect, ColorIndex color) override;
    void setCharMode(int mode) override;
    void setCharBox(int width, int height) override;
    void charStringAt(Point point, const QString& text) override;
    // Every character is as wide as the character box.
    std::vector<int> charStringPositions(const QString& text) override;
    void intersectClipRect(const Rect& rect) override;

    const std::vector<std::string>& calls() const { return calls_; }
    // The calls whose text starts with the prefix, in order.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const;
    void clear() { calls_.clear(); }

    // The state at the end of the drawing, for tests that look at it.
    ColorIndex color() const { return color_; }
    LineType lineType() const { return lineType_; }
    double lineWidth() const { return lineWidth_; }

private:
    void record(std::string call) { calls_.push_back(std::move(call)); }

    int width_;
    int height_;
    int charBoxWidth_ = 8;
    ColorIndex color_ = CLR_BLACK;
    LineType lineType_ = LINETYPE_SOLID;
    double lineWidth_ = LINEWIDTH_NORMAL;
    std::vector<std::string> calls_;
};

std::string toString(Point p);
std::string toString(const std::vector<Point>& points);
