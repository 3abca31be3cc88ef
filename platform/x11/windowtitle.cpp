// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/windowtitle.h"

#include "platform/x11/x11.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Writes zero-length values into a window's name properties over the toolkit's own X connection.
// WindowTitle::set does this at once for a window that already exists and leaves the later times
// to one shared event filter, which clears again on each show or title change while the title is
// still empty.
void clearNameProperties(QWidget& window) {
    xcb_connection_t* connection = toolkitX11Connection();
    // winId() would create a native window where there is none, so the handles are checked before
    // it is called.
    if (!connection || !window.windowHandle() || !window.windowHandle()->handle())
        return;
    const auto [netName, utf8] = x11Atoms<2>(connection, {"_NET_WM_NAME", "UTF8_STRING"});
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        0, nullptr);
    xcb_flush(connection);
}

// The window exists when it is shown, and is not yet on the screen: the
// window manager reads the empty name when it maps it.
class EmptyTitleKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show || type == QEvent::WindowTitleChange) {
            auto* window = static_cast<QWidget*>(watched);
            // The filter stays installed when the window later gets a real title; this test then
            // leaves that title alone.
            if (window->windowTitle().isEmpty())
                clearNameProperties(*window);
        }
        return false;
    }
};

QObject* emptyTitleKeeper() {
    // The application owns the filter and deletes it; the QPointer then turns null, and a later
    // application gets a new one.
    static QPointer<QObject> keeper;
    if (!keeper)
        keeper = new EmptyTitleKeeper(QCoreApplication::instance());
    return keeper;
}

} // namespace

void WindowTitle::set(QWidget& window, const QString& title) {
    window.setWindowTitle(title);
    if (!title.isEmpty() || !QCoreApplication::instance())
        return;
    // The filter goes in after setWindowTitle and misses that call's event, hence the direct
    // clearing below.
    window.installEventFilter(emptyTitleKeeper());
    if (window.testAttribute(Qt::WA_WState_Created))
        clearNameProperties(window);
}
