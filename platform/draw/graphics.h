// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Colour indexes and line types of the drawing interface. The values are
// part of the program's vocabulary (stored nowhere, but used in every
// drawing sequence), so they keep their numbers.
using ColorIndex = int;
inline constexpr ColorIndex CLR_WHITE = -2;
inline constexpr ColorIndex CLR_BLACK = -1;
inline constexpr ColorIndex CLR_BLUE = 1;
inline constexpr ColorIndex CLR_RED = 2;
inline constexpr ColorIndex CLR_YELLOW = 6;
inline constexpr ColorIndex CLR_DARKGRAY = 8;
inline constexpr ColorIndex CLR_DARKGREEN = 12;
inline constexpr ColorIndex CLR_PALEGRAY = 15;
// The colour-blind safe colours of the cycles (Okabe and Ito's set).
inline constexpr ColorIndex CLR_VERMILION = 20;
inline constexpr ColorIndex CLR_BLUISHGREEN = 21;
inline constexpr ColorIndex CLR_ORANGE = 22;
inline constexpr ColorIndex CLR_SAFEBLUE = 23;

using LineType = int;
inline constexpr LineType LINETYPE_DOT = 1;
inline constexpr LineType LINETYPE_SHORTDASH = 2;
inline constexpr LineType LINETYPE_DASHDOUBLEDOT = 6;
inline constexpr LineType LINETYPE_SOLID = 7;

inline constexpr double LINEWIDTH_NORMAL = 1.0;
inline constexpr double LINEWIDTH_THICK = 2.0;

inline constexpr int CM_MODE3 = 3;

// A point in drawing coordinates: origin at the lower left, y upward.
struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle from its lower-left corner (inclusive) to its upper-right
// corner (exclusive), in drawing coordinates.
struct Rect {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    int width() const { return right - left; }
    int height() const { return top - bottom; }
    bool isEmpty() const { return right <= left || top <= bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};
