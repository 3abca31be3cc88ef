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
// Person index of UM_RECOMPUTE that does for each displayed person in turn
// what its own index would: one message where a click would post one each.
inline constexpr int RecomputeEachPerson = 11;

// Dialog templates of the language modules and the popup menu.
inline constexpr int DIALOG_PEOPLE = 1;
inline constexpr int DIALOG_VIEW = 2;
inline constexpr int DIALOG_LANGUAGE = 14;
inline constexpr int DIALOG_CHOOSE_PAIR = 15;
inline constexpr int DIALOG_PAIR_MATCHING = 16;
inline constexpr int DIALOG_PRINT = 21;
inline constexpr int DIALOG_EXPORT = 25;
inline constexpr int MENU_PERSON = 1;
