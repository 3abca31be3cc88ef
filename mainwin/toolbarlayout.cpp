#include "mainwin/toolbarlayout.h"

#include "core/commands.h"
#include "core/textids.h"
#include "platform/toolbarstrip.h"
#include "resources/resources.h"

#include <array>

namespace {

struct ButtonRow {
    int command;
    int x;
    int width;
    int bitmapId; // 0: the language flag
};

// Groups of buttons: the first six 5 apart, then 15 before print, before
// the navigation group, before exit and before program information.
constexpr std::array<ButtonRow, 13> Rows{{
    {CMD_PEOPLE, 10, 40, 6},
    {CMD_VIEW_OPTIONS, 55, 40, 7},
    {CMD_PAIR_MATCHING, 100, 40, 17},
    {CMD_LEGEND, 145, 40, 12},
    {CMD_INTERPRETATION, 190, 40, 4},
    {CMD_LANGUAGE, 235, 40, 0},
    {CMD_PRINT, 290, 40, 20},
    {CMD_BACK_BLOCK, 345, 40, 8},
    {CMD_BACK_DAY, 385, 24, 9},
    {CMD_FORWARD_DAY, 410, 24, 10},
    {CMD_FORWARD_BLOCK, 435, 40, 11},
    {CMD_EXIT, 490, 40, 3},
    {CMD_PROGRAM_INFO, 545, 40, 18},
}};

// The hint texts follow the buttons in the order above.
constexpr std::array<int, 13> HintCommands{
    CMD_PEOPLE,        CMD_VIEW_OPTIONS, CMD_PAIR_MATCHING, CMD_LEGEND,   CMD_INTERPRETATION,
    CMD_LANGUAGE,      CMD_PRINT,        CMD_BACK_BLOCK,    CMD_BACK_DAY, CMD_FORWARD_DAY,
    CMD_FORWARD_BLOCK, CMD_EXIT,         CMD_PROGRAM_INFO,
};

} // namespace

std::vector<ToolbarButton> ToolbarLayout::buttons(int languageIndex, bool printingAvailable) {
    std::vector<ToolbarButton> result;
    for (const ButtonRow& row : Rows) {
        if (row.command == CMD_PRINT && !printingAvailable)
            continue;
        const int bitmap = row.bitmapId != 0 ? row.bitmapId : languageBitmap(languageIndex);
        result.push_back(
            ToolbarButton{row.command, bitmap, row.x, ButtonY, row.width, ButtonHeight});
    }
    return result;
}

int ToolbarLayout::languageBitmap(int languageIndex) {
    switch (languageIndex) {
    case 1:
        return 13; // Deutsch
    case 2:
        return 15; // Nederlands
    case 3:
    case 4:
        return 19; // Español and Català share one flag
    default:
        return 14;
    }
}

int ToolbarLayout::hintTextId(int command) {
    for (std::size_t i = 0; i < HintCommands.size(); ++i)
        if (HintCommands[i] == command)
            return TextId::FirstHint + static_cast<int>(i);
    return 0;
}

void ToolbarLayout::addButtons(ToolbarStrip& strip, const std::vector<ToolbarButton>& buttons) {
    for (const ToolbarButton& button : buttons)
        strip.addButton(button.command, button.x, button.y, button.cx, button.cy,
                        Resources::bitmap(button.bitmapId));
}
