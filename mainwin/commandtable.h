// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/message.h"

#include <QKeySequence>
#include <QList>
#include <vector>

class MainWindow;

// Command numbers: toolbar buttons, accelerator keys and the chart's popup
// menu all arrive at the main window as one of these.
inline constexpr int CMD_PEOPLE = 16385;
inline constexpr int CMD_VIEW_OPTIONS = 16386;
inline constexpr int CMD_ADD_PERSON = 16387;
inline constexpr int CMD_REMOVE_PERSON = 16388;
inline constexpr int CMD_PERSON_INTERPRETATION = 16389;
inline constexpr int CMD_PRINT = 16390;
inline constexpr int CMD_LEGEND = 16391;
inline constexpr int CMD_LANGUAGE = 16392;
inline constexpr int CMD_PAIR_MATCHING = 16393;
inline constexpr int CMD_INTERPRETATION = 16395;
inline constexpr int CMD_PROGRAM_INFO = 16399;
inline constexpr int CMD_EXIT = 12299;
inline constexpr int CMD_BACK_BLOCK = 12391;
inline constexpr int CMD_BACK_DAY = 12392;
inline constexpr int CMD_FORWARD_DAY = 12393;
inline constexpr int CMD_FORWARD_BLOCK = 12394;
inline constexpr int CMD_TODAY = 12402;
inline constexpr int CMD_MORE_DAYS = 12404;
inline constexpr int CMD_FEWER_DAYS = 12405;
// The chart's popup menu opened from the keyboard (Shift+F10, Menu key).
inline constexpr int CMD_PERSON_MENU = 16410;
// Saves the chart as shown into a PNG, SVG or PDF file.
inline constexpr int CMD_EXPORT = 16411;
// Opens the critical days' window, or brings it to the front.
inline constexpr int CMD_CRITICAL_DAYS = 16412;

// A command's button in the toolbar strip: left edge and width from the
// strip's lower left corner, and the bitmap it shows.
struct ToolbarSlot {
    // The bitmap of the language button: the flag of the language in force.
    static constexpr int LanguageFlag = 0;

    int x = 0;
    int width = 0; // 0: the command has no button
    int bitmapId = LanguageFlag;
};

// When a command is offered: its button is there, its menu item enabled,
// and its keys act. A command that is not offered does nothing, whatever
// sends it.
enum class CommandRule {
    Always,
    Printing,      // only where printing is possible; else its button is left out
    FreeChartSlot, // fewer than nine persons on the chart
    PersonShown,   // at least one person on the chart
};

// The texts of a command's button, as text ids of the language modules.
struct CommandTexts {
    int hint = 0; // fly-over hint, tooltip and description of the button
    int name = 0; // the name screen readers give the button
};

// Everything about one command: its number, the main window's operation
// for it, its keys, its button, its menu and its texts.
struct CommandDescriptor {
    int command = 0;
    MessageResult (MainWindow::*handler)(const Message&) = nullptr;
    // In the order the tooltip names them; the same in every language.
    QList<QKeySequence> keys;
    ToolbarSlot button;
    int menu = 0; // the popup menu that offers it (MENU_PERSON), 0 for none
    CommandTexts texts;
    CommandRule rule = CommandRule::Always;
};

// The program's commands, one descriptor each: the main window's dispatch,
// its accelerator table, the toolbar and the buttons' texts all read them.
class CommandTable {
public:
    static const std::vector<CommandDescriptor>& all();
    // Nothing for a number that is no command.
    static const CommandDescriptor* find(int command);
    // The text id of a command's hint, 0 for a command without one.
    static int hintText(int command);
};
