// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>

// The X11 launch feedback (a busy pointer, a spinning task bar entry) that a
// desktop shows from the moment it starts a program given DESKTOP_STARTUP_ID
// until that program maps a window or says it is done. A second copy maps
// no window: it says it is done with this before it ends, or the feedback
// runs until the desktop gives up on it.
class StartupNotification {
public:
    // Sends "remove" for the startup id to the X server that DISPLAY names;
    // false when there is no id or no server to tell.
    static bool complete(const QByteArray& startupId);
    // The message that ends the sequence, as the startup notification
    // protocol has it: remove: ID="<id>", with " and \ escaped.
    static QByteArray removeMessage(const QByteArray& startupId);
    // The X server time of the launch that an id ending in _TIME<time>
    // carries: what a window manager weighs an activation by.
    static std::optional<std::uint32_t> launchTime(const QByteArray& startupId);
};
