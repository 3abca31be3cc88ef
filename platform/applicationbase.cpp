// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/applicationbase.h"

#include "platform/framewindow.h"

#include <QApplication>
#include <QWidget>

void ApplicationBase::run() {
    createMainWindow();
    FrameWindow* frame = mainFrame();
    if (!frame)
        return;
    frame->show();
    QApplication::exec();
}

void ApplicationBase::endMessageLoops() {
    // Closing one modal widget brings up the next; one that refuses to close ends the loop, which
    // would otherwise get the same widget again forever.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    QApplication::quit();
}
