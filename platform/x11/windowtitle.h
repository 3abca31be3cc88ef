// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

// The title of a top-level window. An empty title stays empty: the toolkit
// would put the program's name in its place, so on X11 the window's name
// properties are emptied again each time the window is shown or its title
// is set.
class WindowTitle {
public:
    static void set(QWidget& window, const QString& title);
};
