// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers are told of the program's windows beyond what Qt
// tells of its own widgets: frames are frames (not fillers), message
// boxes alerts, the status line a status bar named by its text, and a
// client window's items (the chart's bands, the legend's rows) its
// children. Installed once, before the first window is asked for.
class Accessibility {
public:
    static void install();
};
