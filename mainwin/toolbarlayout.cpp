// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/toolbarlayout.h"

#include "core/commands.h"
#include "core/languagetable.h"
#include "core/textids.h"
#include "platform/window/toolbarstrip.h"
#include "resources/resources.h"

#include <QImage>
#include <QPixmap>
#include <algorithm>
#include <array>

namespace {

struct ButtonRow {
    int command;
    int x;
    int width;
    int bitmapId; // LanguageFlag: the flag of the language in force
};

constexpr int LanguageFlag = 0;

// Left to right, and so the order of the hint texts. Groups of buttons: the
// first six 5 apart, then 15 before print, before the navigation group,
// before exit and before program information.
constexpr std::array<ButtonRow, 13> Rows{{
    {CMD_PEOPLE, 10, 40, BitmapId::People},
    {CMD_VIEW_OPTIONS, 55, 40, BitmapId::ViewOptions},
    {CMD_PAIR_MATCHING, 100, 40, BitmapId::PairMatching},
    {CMD_LEGEND, 145, 40, BitmapId::Legend},
    {CMD_INTERPRETATION, 190, 40, BitmapId::Interpretation},
    {CMD_LANGUAGE, 235, 40, LanguageFlag},
    {CMD_PRINT, 290, 40, BitmapId::Print},
    {CMD_BACK_BLOCK, 345, 40, BitmapId::BackBlock},
    {CMD_BACK_DAY, 385, 24, BitmapId::BackDay},
    {CMD_FORWARD_DAY, 410, 24, BitmapId::ForwardDay},
    {CMD_FORWARD_BLOCK, 435, 40, BitmapId::ForwardBlock},
    {CMD_EXIT, 490, 40, BitmapId::Exit},
    {CMD_PROGRAM_INFO, 545, 40, BitmapId::ProgramInfo},
}};

} // namespace

std::vector<ToolbarButton> ToolbarLayout::buttons(int languageIndex, bool printingAvailable) {
    std::vector<ToolbarButton> result;
    for (const ButtonRow& row : Rows) {
        if (row.command == CMD_PRINT && !printingAvailable)
            continue;
        const int bitmap =
            row.bitmapId != LanguageFlag ? row.bitmapId : languageBitmap(languageIndex);
        result.push_back(
            ToolbarButton{row.command, bitmap, row.x, ButtonY, row.width, ButtonHeight});
    }
    return result;
}

int ToolbarLayout::languageBitmap(int languageIndex) {
    return LanguageTable::flagBitmap(languageIndex);
}

bool ToolbarLayout::hasButton(int command) {
    return std::any_of(Rows.begin(), Rows.end(),
                       [command](const ButtonRow& row) { return row.command == command; });
}

int ToolbarLayout::hintTextId(int command) {
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (Rows[i].command == command)
            return TextId::FirstHint + static_cast<int>(i);
    return 0;
}

void ToolbarLayout::addButtons(ToolbarStrip& strip, const std::vector<ToolbarButton>& buttons) {
    for (const ToolbarButton& button : buttons)
        strip.addButton(button.command, button.x, button.y, button.cx, button.cy,
                        QPixmap::fromImage(Resources::bitmap(button.bitmapId)));
}
