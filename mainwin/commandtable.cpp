// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/commandtable.h"

#include "core/commands.h"
#include "core/textids.h"
#include "mainwin/mainwindow.h"
#include "resources/resources.h"

#include <algorithm>

namespace {

using enum CommandRule;
using Key = QKeySequence;

constexpr ToolbarSlot NoButton{};
constexpr int NoMenu = 0;
constexpr CommandTexts NoTexts{};

// The hint and the name of the n-th button from the left.
constexpr CommandTexts buttonTexts(int n) {
    return {TextId::FirstHint + n, TextId::FirstButtonName + n};
}

} // namespace

const std::vector<CommandDescriptor>& CommandTable::all() {
    // One row per command: number, handler, keys, toolbar slot, pop-up menu,
    // texts, when it is offered.
    //
    // The toolbar's buttons left to right, in groups: the first six 5 apart,
    // then 15 before print, before the navigation group, before exit and
    // before program information. The buttons have keys as well, so that
    // the toolbar need not be reached with Tab.
    static const std::vector<CommandDescriptor> table{
        {CMD_PEOPLE,
         &MainWindow::onPeople,
         {Key(Qt::CTRL | Qt::Key_O)},
         {10, 40, BitmapId::People},
         NoMenu,
         buttonTexts(0),
         Always},
        {CMD_VIEW_OPTIONS,
         &MainWindow::onViewOptions,
         {Key(Qt::CTRL | Qt::Key_G)},
         {55, 40, BitmapId::ViewOptions},
         NoMenu,
         buttonTexts(1),
         Always},
        {CMD_PAIR_MATCHING,
         &MainWindow::onPairMatching,
         {Key(Qt::CTRL | Qt::Key_M)},
         {100, 40, BitmapId::PairMatching},
         NoMenu,
         buttonTexts(2),
         Always},
        {CMD_LEGEND,
         &MainWindow::onLegend,
         {Key(Qt::CTRL | Qt::Key_L)},
         {145, 40, BitmapId::Legend},
         NoMenu,
         buttonTexts(3),
         Always},
        {CMD_INTERPRETATION,
         &MainWindow::onInterpretation,
         {Key(Qt::CTRL | Qt::Key_I)},
         {190, 40, BitmapId::Interpretation},
         NoMenu,
         buttonTexts(4),
         Always},
        {CMD_LANGUAGE,
         &MainWindow::onLanguage,
         {Key(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
         {235, 40, ToolbarSlot::LanguageFlag},
         NoMenu,
         buttonTexts(5),
         Always},
        {CMD_PRINT,
         &MainWindow::onPrint,
         {Key(Qt::CTRL | Qt::Key_P)},
         {290, 40, BitmapId::Print},
         NoMenu,
         buttonTexts(6),
         Printing},
        {CMD_BACK_BLOCK,
         &MainWindow::onBackBlock,
         {Key(Qt::CTRL | Qt::Key_Left)},
         {345, 40, BitmapId::BackBlock},
         NoMenu,
         buttonTexts(7),
         Always},
        {CMD_BACK_DAY,
         &MainWindow::onBackDay,
         {Key(Qt::Key_Left)},
         {385, 24, BitmapId::BackDay},
         NoMenu,
         buttonTexts(8),
         Always},
        {CMD_FORWARD_DAY,
         &MainWindow::onForwardDay,
         {Key(Qt::Key_Right)},
         {410, 24, BitmapId::ForwardDay},
         NoMenu,
         buttonTexts(9),
         Always},
        {CMD_FORWARD_BLOCK,
         &MainWindow::onForwardBlock,
         {Key(Qt::CTRL | Qt::Key_Right)},
         {435, 40, BitmapId::ForwardBlock},
         NoMenu,
         buttonTexts(10),
         Always},
        {CMD_EXIT,
         &MainWindow::onExit,
         {Key(Qt::ALT | Qt::Key_F4), Key(Qt::CTRL | Qt::Key_Q)},
         {490, 40, BitmapId::Exit},
         NoMenu,
         buttonTexts(11),
         Always},
        {CMD_PROGRAM_INFO,
         &MainWindow::onProgramInfo,
         {Key(Qt::Key_F1)},
         {545, 40, BitmapId::ProgramInfo},
         NoMenu,
         buttonTexts(12),
         Always},

        {CMD_TODAY, &MainWindow::onToday, {Key(Qt::Key_Home)}, NoButton, NoMenu, NoTexts, Always},
        // "+" and "-" are characters: any key that types them counts.
        {CMD_MORE_DAYS,
         &MainWindow::onMoreDays,
         {Key(QStringLiteral("+"))},
         NoButton,
         NoMenu,
         NoTexts,
         Always},
        {CMD_FEWER_DAYS,
         &MainWindow::onFewerDays,
         {Key(QStringLiteral("-"))},
         NoButton,
         NoMenu,
         NoTexts,
         Always},
        // The pop-up menu offers these two as well, after a separator.
        {CMD_CRITICAL_DAYS,
         &MainWindow::onCriticalDays,
         {Key(Qt::CTRL | Qt::Key_K)},
         NoButton,
         MENU_PERSON,
         NoTexts,
         Always},
        {CMD_EXPORT,
         &MainWindow::onExport,
         {Key(Qt::CTRL | Qt::Key_E)},
         NoButton,
         MENU_PERSON,
         NoTexts,
         Always},
        {CMD_PERSON_MENU,
         &MainWindow::onPersonMenu,
         {Key(Qt::SHIFT | Qt::Key_F10), Key(Qt::Key_Menu)},
         NoButton,
         NoMenu,
         NoTexts,
         Always},

        // The chart's pop-up menu offers these; Add is disabled with nine
        // persons, and so its keys do nothing then.
        {CMD_ADD_PERSON,
         &MainWindow::onAddPerson,
         {Key(Qt::CTRL | Qt::Key_N), Key(Qt::Key_Insert)},
         NoButton,
         MENU_PERSON,
         NoTexts,
         FreeChartSlot},
        {CMD_REMOVE_PERSON,
         &MainWindow::onRemovePerson,
         {},
         NoButton,
         MENU_PERSON,
         NoTexts,
         PersonShown},
        {CMD_PERSON_INTERPRETATION,
         &MainWindow::onPersonInterpretation,
         {},
         NoButton,
         MENU_PERSON,
         NoTexts,
         PersonShown},
    };
    return table;
}

const CommandDescriptor* CommandTable::find(int command) {
    const std::vector<CommandDescriptor>& table = all();
    const auto it = std::find_if(table.begin(), table.end(), [command](const auto& descriptor) {
        return descriptor.command == command;
    });
    return it != table.end() ? &*it : nullptr;
}

int CommandTable::hintText(int command) {
    const CommandDescriptor* descriptor = find(command);
    return descriptor ? descriptor->texts.hint : 0;
}
