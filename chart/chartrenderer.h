// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/chartcontent.h"
#include "chart/chartlayout.h"
#include "core/cyclelook.h"

#include <QString>

class PresentationSpace;
class TextSource;

// Draws the chart: the day grid with its labels, one band per person and
// the curves from the precomputed samples. The screen and the printed page
// go through the same drawing and differ only in their ChartLayout and in
// the page's frame, legend row and title.
class ChartRenderer {
public:
    ChartRenderer(const ChartContent& content, const TextSource& catalogue);

    // The window's drawing; the background is already filled.
    void drawScreen(PresentationSpace& space, const CycleLook& look) const;
    // One printed page of the space's size, its curves and legend in the look of the printer.
    void drawPage(PresentationSpace& space, const CycleLook& look) const;

    // "Biorhythm chart for: " and the names, the last one closed by ".".
    QString pageTitle() const;

private:
    void drawGrid(PresentationSpace& space, const ChartLayout& layout) const;
    void drawCurves(PresentationSpace& space, const ChartLayout& layout,
                    const CycleLook& look) const;
    // Each band's name at its top left, or top right when that would
    // cover the current day's column, on a backing of the band's colour.
    void drawNames(PresentationSpace& space, const ChartLayout& layout,
                   ColorIndex background) const;
    void drawLegendRow(PresentationSpace& space, int strip, const CycleLook& look) const;
    void drawTitle(PresentationSpace& space, int strip) const;

    const ChartContent& content_;
    const TextSource& catalogue_;
};
