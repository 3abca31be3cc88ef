// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// How the desktop knows the program: its name, and the id that names its
// desktop entry and icon, so that the shell matches the windows to the
// menu entry, the task list icon and the software centre's metadata. On X11
// the name is also the windows' class, which the desktop entry's
// StartupWMClass repeats.
class DesktopIdentity {
public:
    static void apply(const QString& applicationName, const QString& applicationId);
};
