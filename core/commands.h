// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialog/dialogids.h"
#include "platform/window/message.h"

// The program's own messages between its windows.
inline constexpr MessageId UM_RECOMPUTE = 4109;              // to the chart: param1 = person index
inline constexpr MessageId UM_VALUES_READY = 16394;          // chart to main window
inline constexpr MessageId UM_INTERPRETATION_CLOSED = 16396; // param1 = the window object

// Person index of UM_RECOMPUTE that means every displayed person.
inline constexpr int RecomputeAllPersons = 10;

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

// Dialog templates of the language modules and the popup menu.
inline constexpr int DIALOG_PEOPLE = 1;
inline constexpr int DIALOG_VIEW = 2;
inline constexpr int DIALOG_LANGUAGE = 14;
inline constexpr int DIALOG_CHOOSE_PAIR = 15;
inline constexpr int DIALOG_PAIR_MATCHING = 16;
inline constexpr int DIALOG_PRINT = 21;
inline constexpr int MENU_PERSON = 1;
