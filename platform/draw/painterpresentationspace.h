// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/palette.h"
#include "platform/draw/presentationspace.h"

#include <QFont>
#include <QPen>

class QPainter;

// Draws through a QPainter onto any paint device: a window, a printer page,
// a PDF file or an image. One drawing unit is one device unit unless the
// painter carries a transformation of its own.
class PainterPresentationSpace : public PresentationSpace {
public:
    // height is the drawing area's height in drawing units; y is flipped
    // against it so that y = 0 is the bottom row.
    PainterPresentationSpace(QPainter& painter, int width, int height);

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
    std::vector<int> charStringPositions(const QString& text) override;
    void intersectClipRect(const Rect& rect) override;

    // Narrowest horizontal scale of a character box's text.
    static constexpr double MinimumHorizontalScale = 0.3;

    // The base font that character boxes scale; defaults to the
    // application's font.
    void setBaseFont(const QFont& font);
    // Light unless a window on a dark desktop asks for the dark variant;
    // printers, files and images keep the page's colours.
    void setColorScheme(ColorScheme scheme);
    // Every colour as its grey, as a grey printer shows it; for devices
    // that do not do it themselves.
    void setGrey(bool grey);

private:
    QPointF toDevice(Point p) const;
    void applyPen();
    QColor colour(ColorIndex color) const;

    QPainter& painter_;
    int width_;
    int height_;
    ColorScheme scheme_ = ColorScheme::Light;
    ColorIndex color_ = CLR_BLACK;
    LineType lineType_ = LINETYPE_SOLID;
    double lineWidth_ = LINEWIDTH_NORMAL;
    Point current_;
    QFont baseFont_;
    QFont font_;
    double horizontalScale_ = 1.0;
    bool grey_ = false;
};
