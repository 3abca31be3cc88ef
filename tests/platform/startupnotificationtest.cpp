// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/startupnotification.h"

#include "platform/x11/x11.h"

#include <QByteArray>
#include <QList>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <poll.h>
#include <xcb/xcb.h>

namespace {

// Checks how a startup id is quoted in the remove message, how the launch time is read from it,
// and that completing an id reaches a listener on the X root window. In the last test a second
// connection plays the launcher, and heardTexts joins the pieces it receives into whole messages.
// That test is skipped unless CYCLARIN_TEST_DISPLAY names a server, and it points DISPLAY there
// because complete takes only the id.
TEST(StartupNotification, TheRemoveMessageQuotesTheId) {
    EXPECT_EQ(StartupNotification::removeMessage("menu-4711-host-cyclarin-0_TIME123"),
              QByteArray("remove: ID=\"menu-4711-host-cyclarin-0_TIME123\""));
    // Quotes and backslashes inside the id each get a backslash in front, while spaces stay as
    // they are.
    EXPECT_EQ(StartupNotification::removeMessage("a \"b\" \\c"),
              QByteArray("remove: ID=\"a \\\"b\\\" \\\\c\""));
}

TEST(StartupNotification, TheLaunchTimeIsTheLastTimeSuffix) {
    // The digits must reach the end of the id and fit 32 bits: 4294967295 is the largest that
    // does, and one more gives no time instead of wrapping to 0.
    const struct {
        QByteArray id;
        std::optional<std::uint32_t> time;
    } cases[] = {
        {"menu-4711-host-cyclarin-0_TIME123", 123u},
        {"_TIME4294967295", 4294967295u},
        {"a_TIME1-b_TIME2", 2u},
        {"_TIME4294967296", std::nullopt}, // beyond a server time
        {"menu_TIME12x", std::nullopt},
        {"menu_TIME", std::nullopt},
        {"menu-4711", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(StartupNotification::launchTime(c.id), c.time);
    }
}

// What a launcher hears on the root window: the messages put together, up to
// the NUL that ends them.
QList<QByteArray> heardTexts(xcb_connection_t* connection, int count) {
    const auto [begin, more] =
        x11Atoms<2>(connection, {"_NET_STARTUP_INFO_BEGIN", "_NET_STARTUP_INFO"});
    QList<QByteArray> texts;
    QByteArray text;
    pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (texts.size() < count) {
        // Does not block: null means that nothing has arrived yet, and the poll below then waits
        // on the connection's socket.
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            // After five seconds of silence, or on an error, the texts so far are returned, so a
            // missing message fails the caller's comparison instead of hanging the test.
            if (::poll(&fd, 1, 5000) <= 0)
                break;
            continue;
        }
        // The top bit marks events sent by another client. A client message, type 33, arrives here
        // as 161, and the mask brings it back to 33.
        if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->type == begin)
                text.clear();
            if (message->type == begin || message->type == more) {
                const char* data = reinterpret_cast<const char*>(message->data.data8);
                // A message carries 20 bytes and no length, so only a NUL shows where the text
                // stops. Without one the whole 20 bytes belong to it and more follow.
                const void* end = std::memchr(data, '\0', 20);
                text.append(data, end ? static_cast<const char*>(end) - data : 20);
                if (end)
                    texts << text;
            }
        }
        // xcb hands over each event as malloc'd memory. The message and data pointers point into
        // it, so it is freed last.
        std::free(event);
    }
    return texts;
}

// A second start ends a launcher's busy feedback for its id, however long
// the id, and tells nothing without one.
TEST(StartupNotification, ASecondStartTellsTheLauncherItIsDone) {
    const QByteArray display = qgetenv("CYCLARIN_TEST_DISPLAY");
    if (display.isEmpty())
        GTEST_SKIP() << "CYCLARIN_TEST_DISPLAY is not set; scripts/test.sh starts an X server";
    const QByteArray savedDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", display);

    xcb_connection_t* launcher = xcb_connect(display.constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(launcher), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(launcher)).data->root;
    // Client messages have no event mask of their own; a sender addresses those who selected a
    // given mask on the root window, here property changes.
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(launcher, root, XCB_CW_EVENT_MASK, &mask);
    // The server handles a connection's requests in order, so this reply shows that the event mask
    // is set. Without the wait, the first messages could go out before anyone listens.
    std::free(xcb_get_input_focus_reply(launcher, xcb_get_input_focus(launcher), nullptr));

    // Its remove message is exactly 20 bytes long, 11 for the prefix, 2 quotes and 7 for the id,
    // so the ending NUL has to travel in a second message.
    const QByteArray shortId = "x_TIME1";
    const QByteArray longId = "launcher-2266-host \"desk\" cyclarin-12_TIME98765432";
    EXPECT_FALSE(StartupNotification::complete(QByteArray()));
    EXPECT_TRUE(StartupNotification::complete(shortId));
    EXPECT_TRUE(StartupNotification::complete(longId));
    EXPECT_EQ(heardTexts(launcher, 2),
              (QList<QByteArray>{StartupNotification::removeMessage(shortId),
                                 StartupNotification::removeMessage(longId)}));
    xcb_disconnect(launcher);

    // No server to tell.
    qputenv("DISPLAY", ":9999");
    EXPECT_FALSE(StartupNotification::complete(shortId));
    qputenv("DISPLAY", savedDisplay);
}

} // namespace
