#include "platform/applicationbase.h"

#include "platform/framewindow.h"

#include <QApplication>

void ApplicationBase::run() {
    createMainWindow();
    FrameWindow* frame = mainFrame();
    if (!frame)
        return;
    frame->show();
    QApplication::exec();
}
