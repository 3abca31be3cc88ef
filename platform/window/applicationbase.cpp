// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/applicationbase.h"

#include "platform/window/framewindow.h"

#include <QApplication>
#include <QWidget>

// Runs the program from creating the main window to the end of its message loop, and can end that
// loop early.
void ApplicationBase::run() {
    createMainWindow();
    FrameWindow* frame = mainFrame();
    if (!frame)
        return;
    frame->show();
    QApplication::exec();
}

void ApplicationBase::endMessageLoops() {
    while (QWidget* modal = QApplication::activeModalWidget()) {
        // A dialog that refuses to close would otherwise repeat here forever.
        if (!modal->close())
            break;
    }
    QApplication::quit();
}
