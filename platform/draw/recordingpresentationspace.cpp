// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/recordingpresentationspace.h"

#include <sstream>

// Turns drawing calls into lines of text appended to one list in call order, which
// callsStartingWith searches by prefix. Points and rectangle corners go through toString, so they
// look the same in every line. Colour, line type and line width are also kept as values, and the
// width given to setCharBox decides what charStringPositions measures later.
std::string toString(Point p) {
    std::string text(1, '(');
    text += std::to_string(p.x);
    text += ',';
    text += std::to_string(p.y);
    text += ')';
    return text;
}

std::string toString(const std::vector<Point>& points) {
    std::string text;
    for (const Point& p : points) {
        // Empty only before the first point, as each point adds at least its brackets.
        if (!text.empty())
            text += ' ';
        text += toString(p);
    }
    return text;
}

static std::string number(double v) {
    std::ostringstream out;
    // The stream drops trailing zeros, so 1.0 becomes "1" where std::to_string would give
    // "1.000000".
    out << v;
    return out.str();
}

void RecordingPresentationSpace::setColor(ColorIndex color) {
    color_ = color;
    record("SetColor " + std::to_string(color));
}

void RecordingPresentationSpace::setLineType(LineType type) {
    lineType_ = type;
    record("SetLineType " + std::to_string(type));
}

void RecordingPresentationSpace::setLineWidth(double width) {
    lineWidth_ = width;
    record("SetLineWidth " + number(width));
}

void RecordingPresentationSpace::setCurrentPosition(Point point) {
    record("SetCurrentPosition " + toString(point));
}

void RecordingPresentationSpace::polyLine(const std::vector<Point>& points) {
    record("PolyLine " + toString(points));
}

void RecordingPresentationSpace::polyLineDisjoint(const std::vector<Point>& points) {
    record("PolyLineDisjoint " + toString(points));
}

void RecordingPresentationSpace::fillRect(const Rect& rect, ColorIndex color) {
    // Lower-left corner, upper-right corner, colour: a Rect of 0, 0, 5, 4 in colour 2 gives
    // "FillRect (0,0) (5,4) 2".
    record("FillRect " + toString(Point{rect.left, rect.bottom}) + " " +
           toString(Point{rect.right, rect.top}) + " " + std::to_string(color));
}

void RecordingPresentationSpace::setCharMode(int mode) {
    record("SetCharMode " + std::to_string(mode));
}

void RecordingPresentationSpace::setCharBox(int width, int height) {
    charBoxWidth_ = width;
    record("SetCharBox " + std::to_string(width) + " " + std::to_string(height));
}

void RecordingPresentationSpace::charStringAt(Point point, const QString& text) {
    record("CharStringAt " + toString(point) + " " + text.toStdString());
}

std::vector<int> RecordingPresentationSpace::charStringPositions(const QString& text) {
    std::vector<int> positions;
    // Includes text.size() itself for the end position: "Mo" in a box 8 wide gives 0, 8, 16.
    // Measuring adds no line to the record.
    for (int i = 0; i <= text.size(); ++i)
        positions.push_back(i * charBoxWidth_);
    return positions;
}

void RecordingPresentationSpace::intersectClipRect(const Rect& rect) {
    record("IntersectClipRect " + toString(Point{rect.left, rect.bottom}) + " " +
           toString(Point{rect.right, rect.top}));
}

std::vector<std::string>
RecordingPresentationSpace::callsStartingWith(const std::string& prefix) const {
    std::vector<std::string> matching;
    // Searching back from position 0 can match only at the start of a call; "SetLine" finds both
    // line types and widths.
    for (const std::string& call : calls_)
        if (call.rfind(prefix, 0) == 0)
            matching.push_back(call);
    return matching;
}
