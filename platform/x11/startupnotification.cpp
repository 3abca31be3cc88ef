// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/startupnotification.h"

#include "platform/x11/x11.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// Each client message carries 20 bytes; the first is of the _BEGIN type,
// the rest follow, and a NUL ends the text.
constexpr int ChunkSize = 20;

} // namespace

QByteArray StartupNotification::removeMessage(const QByteArray& startupId) {
    QByteArray quoted;
    // Unescaped, a quote in the id would end the quoted value early: a"b is sent as ID="a\"b".
    for (const char c : startupId) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return "remove: ID=\"" + quoted + '"';
}

std::optional<std::uint32_t> StartupNotification::launchTime(const QByteArray& startupId) {
    // The last match counts, as earlier parts of the id may contain the same letters. For
    // "host_TIME123" the digits start 5 characters after the match and give 123.
    const qsizetype at = startupId.lastIndexOf("_TIME");
    if (at < 0)
        return std::nullopt;
    const QByteArray digits = startupId.mid(at + 5);
    // Ten digits are enough for 4294967295, the largest 32-bit value, and cannot overflow the
    // 64-bit conversion. A ten-digit number such as 4294967296 still gets through here and is
    // refused by the range check below.
    if (digits.isEmpty() || digits.size() > 10 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const unsigned long long time = digits.toULongLong();
    if (time > 0xFFFFFFFFull)
        return std::nullopt;
    return static_cast<std::uint32_t>(time);
}

bool StartupNotification::complete(const QByteArray& startupId) {
    // A NUL ends the text for the receiver, so an id holding one would be cut short.
    if (startupId.isEmpty() || startupId.contains('\0'))
        return false;
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // On failure xcb_connect still returns a connection object, which has to be released with
    // xcb_disconnect too.
    if (!connection || xcb_connection_has_error(connection)) {
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the screen that DISPLAY names, one step for ":0.1". If the list runs out, rem is 0
    // and data must not be read, which usable checks.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    const auto [begin, more] =
        x11Atoms<2>(connection, {"_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"});
    const bool usable = screens.rem > 0 && begin != XCB_ATOM_NONE && more != XCB_ATOM_NONE;
    if (usable) {
        const xcb_window_t root = screens.data->root;
        // The messages name a window of the sender; an unmapped one does.
        const xcb_window_t sender = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, root, -100, -100, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        QByteArray text = removeMessage(startupId);
        // The NUL travels as part of the text. A total of 45 bytes goes out as messages of 20, 20
        // and 5 bytes.
        text += '\0';
        for (qsizetype at = 0; at < text.size(); at += ChunkSize) {
            // Zeroed anew for each chunk, so the bytes after a short last one are NUL and not left
            // over from the chunk before.
            xcb_client_message_event_t event{};
            event.response_type = XCB_CLIENT_MESSAGE;
            event.format = 8;
            event.window = sender;
            event.type = at == 0 ? begin : more;
            std::memcpy(event.data.data8, text.constData() + at,
                        static_cast<std::size_t>(std::min<qsizetype>(ChunkSize, text.size() - at)));
            // The server passes the event to the clients that selected property changes on the
            // root window.
            xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                           reinterpret_cast<const char*>(&event));
        }
        // The server handles a connection's requests in order, so the window still exists when the
        // messages naming it are sent out.
        xcb_destroy_window(connection, sender);
        // Waiting for a reply makes sure the server has every message.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
    return usable;
}
