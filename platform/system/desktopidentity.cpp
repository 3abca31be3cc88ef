// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/desktopidentity.h"

#include <QGuiApplication>

// Both setters are static, so this can run before the application object exists.
void DesktopIdentity::apply(const QString& applicationName, const QString& applicationId) {
    QGuiApplication::setApplicationName(applicationName);
    QGuiApplication::setDesktopFileName(applicationId);
}
