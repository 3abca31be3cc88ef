// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

using MessageId = std::uint32_t;
using MessageParam = std::intptr_t;
using MessageResult = std::intptr_t;

// A message to a window: its number and two parameters. Mouse messages
// carry x in param1 and y in param2, in window coordinates with the origin
// at the lower left; WM_COMMAND carries the command number in param1 and
// where it came from (CMDSRC_*) in param2.
struct Message {
    MessageId id = 0;
    MessageParam param1 = 0;
    MessageParam param2 = 0;
};

// Window messages with handling of their own in the program.
inline constexpr MessageId WM_ACTIVATE = 0x000d;
inline constexpr MessageId WM_COMMAND = 0x0020;
inline constexpr MessageId WM_PAINT = 0x0023;
inline constexpr MessageId WM_TIMER = 0x0024;
inline constexpr MessageId WM_CLOSE = 0x0029;
inline constexpr MessageId WM_CONTROL = 0x0030;
inline constexpr MessageId WM_HSCROLL = 0x0032;
inline constexpr MessageId WM_INITMENU = 0x0033;
inline constexpr MessageId WM_MENUEND = 0x0035;
inline constexpr MessageId WM_INITDLG = 0x003b;
inline constexpr MessageId WM_MINMAXFRAME = 0x0046;
inline constexpr MessageId WM_MOUSEMOVE = 0x0070;
inline constexpr MessageId WM_BUTTON1DOWN = 0x0071;
inline constexpr MessageId WM_BUTTON2CLICK = 0x0416;

// Sources of a WM_COMMAND, in its param2.
inline constexpr MessageParam CMDSRC_PUSHBUTTON = 1;
inline constexpr MessageParam CMDSRC_MENU = 2;
inline constexpr MessageParam CMDSRC_ACCELERATOR = 3;

// Flags of WM_MINMAXFRAME's param1.
inline constexpr MessageParam SWP_MINIMIZE = 0x0400;
inline constexpr MessageParam SWP_MAXIMIZE = 0x0800;
inline constexpr MessageParam SWP_RESTORE = 0x1000;

// One row of a window class's table from message number to operation. A
// WM_COMMAND row names its command number too.
template <class Owner> struct MessageEntry {
    MessageId id;
    MessageResult (Owner::*handler)(const Message&);
    MessageParam command = 0;

    bool matches(const Message& message) const {
        return id == message.id && (id != WM_COMMAND || command == message.param1);
    }
};

// A WM_COMMAND row.
template <class Owner>
constexpr MessageEntry<Owner> commandEntry(MessageParam command,
                                           MessageResult (Owner::*handler)(const Message&)) {
    return MessageEntry<Owner>{WM_COMMAND, handler, command};
}

// Looks the message up in a table and calls the operation; returns false
// when the table has no row for it.
template <class Owner, class Table>
bool dispatchThroughTable(Owner* owner, const Table& table, const Message& message,
                          MessageResult& result) {
    for (const auto& entry : table) {
        if (entry.matches(message)) {
            result = (owner->*entry.handler)(message);
            return true;
        }
    }
    return false;
}
