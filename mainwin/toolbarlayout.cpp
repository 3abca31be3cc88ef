// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/toolbarlayout.h"

#include "core/languagetable.h"
#include "mainwin/commandtable.h"
#include "platform/window/toolbarstrip.h"
#include "resources/resources.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>

std::vector<ToolbarButton> ToolbarLayout::buttons(int languageIndex, bool printingAvailable) {
    std::vector<ToolbarButton> result;
    for (const CommandDescriptor& command : CommandTable::all()) {
        // A slot of width 0 marks a command that has no button.
        const ToolbarSlot& slot = command.button;
        if (slot.width == 0 || (command.rule == CommandRule::Printing && !printingAvailable))
            continue;
        // LanguageFlag is a marker in place of a bitmap id; the bitmap then follows from the
        // language index.
        const int bitmap = slot.bitmapId != ToolbarSlot::LanguageFlag
                               ? slot.bitmapId
                               : languageBitmap(languageIndex);
        // Only x and width come from the command table; y and height are the same for the whole
        // strip. As x is not worked out from the neighbours, a button left out shifts none of the
        // others.
        result.push_back(
            ToolbarButton{command.command, bitmap, slot.x, ButtonY, slot.width, ButtonHeight});
    }
    // Left to right, whatever the order of the commands.
    std::stable_sort(result.begin(), result.end(),
                     [](const ToolbarButton& a, const ToolbarButton& b) { return a.x < b.x; });
    return result;
}

int ToolbarLayout::languageBitmap(int languageIndex) {
    return LanguageTable::flagBitmap(languageIndex);
}

// Adds in the order of the vector, so the sorting done by buttons() carries over to the strip.
void ToolbarLayout::addButtons(ToolbarStrip& strip, const std::vector<ToolbarButton>& buttons) {
    for (const ToolbarButton& button : buttons)
        strip.addButton(button.command, button.x, button.y, button.cx, button.cy,
                        QPixmap::fromImage(Resources::bitmap(button.bitmapId)));
}
