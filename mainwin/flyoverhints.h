// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainwin/toolbarlayout.h"
#include "platform/draw/graphics.h"
#include "platform/window/windowposition.h"

#include <vector>

class StatusLine;
class TextSource;

// One pass of the fly-over hints: when the pointer has moved onto a
// toolbar button whose hint is not already shown, writes that hint into
// the status line in blue. Leaving the buttons keeps the last hint.
// Everything here runs on the window thread.
class FlyOverHints {
public:
    FlyOverHints(const std::vector<ToolbarButton>& buttons, StatusLine& statusLine,
                 const TextSource& catalogue);

    // pointer and frame in desktop coordinates (y up); stripOrigin is the
    // toolbar strip's lower left corner on the desktop.
    void pass(const Point& pointer, const WindowPosition& frame, const Point& stripOrigin);
    // Forgets the last pointer position, as at the thread's start.
    void reset();

    // The button under the pointer; nothing when the pointer is off the
    // frame or on no button. The frame's right and top edges count as
    // inside the frame, a button's right and top edges not.
    static const ToolbarButton* buttonAt(const std::vector<ToolbarButton>& buttons,
                                         const Point& pointer, const WindowPosition& frame,
                                         const Point& stripOrigin);

private:
    const std::vector<ToolbarButton>& buttons_;
    StatusLine& statusLine_;
    const TextSource& catalogue_;
    Point lastPointer_{-1, -1};
};
