#include "mainwin/mainwindow.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>

MainWindow::MainWindow()
    : FrameWindow(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                  FCF_TASKLIST) {
    setTitle(QStringLiteral("Cyclarin"));
    resize(640, 480);
    auto* exit = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    QObject::connect(exit, &QShortcut::activated, this, [this] { send(WM_CLOSE); });
}

void MainWindow::storeChartSettings() {}

void MainWindow::destroyChart() {}

MessageResult MainWindow::dispatch(const Message& message) {
    if (message.id == WM_CLOSE) {
        hide();
        QApplication::quit();
        return 0;
    }
    return FrameWindow::dispatch(message);
}
