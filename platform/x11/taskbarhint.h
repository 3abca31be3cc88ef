// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Keeps a window that belongs to another one out of the task bar and the
// pager. Window managers clear the hint whenever a window is hidden, so it
// is given again before every showing. Only X11 has the hint; elsewhere the
// window's owner alone tells the shell.
class TaskbarHint {
public:
    static void skipTaskbar(QWidget& window);
};
