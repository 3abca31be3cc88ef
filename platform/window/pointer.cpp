// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/pointer.h"

#include "platform/window/framewindow.h"

#include <QApplication>
#include <QCursor>

// Converts Qt's global pointer position to desktop coordinates and switches the wait shape through
// Qt's override cursor stack, so each setWait needs its own setArrow.
Point Pointer::desktopPosition() {
    const QPoint global = QCursor::pos();
    return Point{global.x(), DesktopCoordinates::toDesktopY(global.y(), 1)};
}

void Pointer::setWait() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void Pointer::setArrow() {
    QApplication::restoreOverrideCursor();
}
