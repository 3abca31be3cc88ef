// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/x11/x11.h"

#include <QGuiApplication>

// Reaches the connection through the application object, so before one exists there is none.
xcb_connection_t* toolkitX11Connection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}
