// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class ToolbarStrip;

// One bitmap push button of the toolbar strip: the command it sends, the
// bitmap it shows and its place relative to the strip's lower left corner
// (y up).
struct ToolbarButton {
    int command = 0;
    int bitmapId = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;

    // Left and bottom edges belong to the button, right and top edges not.
    bool contains(int stripX, int stripY) const {
        return x <= stripX && stripX < x + cx && y <= stripY && stripY < y + cy;
    }
};

// The toolbar's fixed layout, from the buttons of the command table.
class ToolbarLayout {
public:
    static constexpr int StripHeight = 46;
    static constexpr int ButtonY = 3;
    static constexpr int ButtonHeight = 40;

    // The buttons left to right, which is their creation order. Without
    // printing the print button is left out and its place stays empty;
    // nothing moves.
    static std::vector<ToolbarButton> buttons(int languageIndex, bool printingAvailable);
    // Puts the buttons with their bitmaps into the strip.
    static void addButtons(ToolbarStrip& strip, const std::vector<ToolbarButton>& buttons);
    // The flag on the language button for the language in force at set-up.
    static int languageBitmap(int languageIndex);
};
