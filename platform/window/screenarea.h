// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

// Keeps windows where the user can reach them: the title bar on the
// screen's available area and no window larger than that area. All
// rectangles are outer frames in Qt's global coordinates (y down).
class ScreenArea {
public:
    // The frame moved (and, if it must, shrunk) into the area. Where it
    // cannot fit, its top left corner wins, so the title bar stays reachable.
    static QRect fit(const QRect& frame, const QRect& area);
    // For a cascade of default places: a frame that runs past the area's
    // far edge starts again from the near edge instead of piling up there.
    static QRect wrap(const QRect& frame, const QRect& area);
    // The available area of the screen that holds most of the frame, else
    // of the screen nearest to it; empty without any screen.
    static QRect availableFor(const QRect& frame);
    // Moves a shown top-level widget onto its screen's available area.
    static void keepOnScreen(QWidget& window);
};
