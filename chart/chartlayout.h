// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The numbers in which the screen chart and the printed page differ; the
// drawing itself is the same for both (ChartRenderer).
struct ChartLayout {
    int width = 0;
    int height = 0;
    int days = 31;
    int personCount = 0;

    int dayWidth = 0;        // D
    int columnBottom = 0;    // where the day columns and their separators start
    int bandBottom = 0;      // top of the label strip, bottom of the person bands
    int bandHeight = 0;      // distance of the band rules
    int amplitude = 0;       // curve height from -1 to +1
    int bandBaseOffset = 0;  // base of the lowest band's curves
    int monthLineBottom = 0; // month boundaries start here
    int monthLabelY = 0;
    int firstMonthLabelX = 0; // the month label of the first column
    int labelOffsetX = 0;     // labels' distance from their column's left edge
    int dayNumberY = 0;
    int weekdayY = 0;
    int charBoxWidth = 0;
    int charBoxHeight = 0;
    int nameCharBox = 0;            // the names on the bands, square
    int nameMargin = 0;             // around a name and between it and its backing's edge
    bool fillsCurrentDay = false;   // the screen highlights the current column
    bool hasMonthStripRule = false; // the page rules off its month strip

    static ChartLayout forScreen(int width, int height, int days, int personCount);
    static ChartLayout forPage(int width, int height, int days, int personCount);

    // Base of person k's band (k = 1 at the top).
    int bandBase(int k) const { return bandBaseOffset + bandHeight * (personCount - k); }
    // Rule between band i - 1 and band i, counted from the bottom.
    int ruleY(int i) const { return bandBottom + bandHeight * i; }
    // Top of person k's band, below the rule above it (k = 1 at the top).
    int bandTop(int k) const { return k == 1 ? height : ruleY(personCount - k + 1) - 2; }
    // Zero line of band i counted from the bottom (person personCount - i).
    int zeroLineY(int i) const { return bandBottom + bandHeight * i + bandHeight / 2; }

    // The mouse finds the same bands and columns that are drawn.
    // Day column under a pointer at x (0 = the first day), in 16 bits like the day width.
    int columnAt(int x) const;
    // A pointer at y lies inside the bands; an area no higher than the label strip has none.
    bool isInsideBands(int y) const { return height > bandBottom && y > bandBottom && y <= height; }
    // Person band under a pointer at y (1 at the top), clamped to 1..personCount; 0 outside
    // the bands or without persons.
    int bandAt(int y) const;
};
