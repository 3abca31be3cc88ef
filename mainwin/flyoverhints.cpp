// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/flyoverhints.h"

#include "chart/chartvariables.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "mainwin/commandtable.h"
#include "platform/window/statusline.h"

// Writes the hint of the toolbar button under the pointer into the status line. A pass drops an
// unmoved pointer, lets buttonAt find the button, and compares its text id with the shared hintId,
// so a hint is written only when it differs from the last one. The buttons, status line and
// catalogue are held by reference and must outlive this object.
FlyOverHints::FlyOverHints(const std::vector<ToolbarButton>& buttons, StatusLine& statusLine,
                           const TextSource& catalogue)
    : buttons_(buttons), statusLine_(statusLine), catalogue_(catalogue) {}

// (-1, -1) stands for no earlier position, so a pass at another point does the full lookup again.
void FlyOverHints::reset() {
    lastPointer_ = Point{-1, -1};
}

const ToolbarButton* FlyOverHints::buttonAt(const std::vector<ToolbarButton>& buttons,
                                            const Point& pointer, const WindowPosition& frame,
                                            const Point& stripOrigin) {
    const int left = stripOrigin.x;
    const int base = stripOrigin.y;
    // The lower bounds are the strip's origin, not the frame's, so the offsets below are never
    // negative. With the strip at (100, 50), a pointer at (112, 60) is tested against the buttons
    // as (12, 10).
    const bool onFrame = left <= pointer.x && pointer.x <= frame.x + frame.cx &&
                         base <= pointer.y && pointer.y <= frame.y + frame.cy;
    if (!onFrame)
        return nullptr;
    for (const ToolbarButton& button : buttons)
        if (button.contains(pointer.x - left, pointer.y - base))
            return &button;
    return nullptr;
}

void FlyOverHints::pass(const Point& pointer, const WindowPosition& frame,
                        const Point& stripOrigin) {
    // While the pointer rests nothing else is looked at.
    if (pointer == lastPointer_)
        return;
    // Stored before the lookup, so a pointer resting between buttons costs one lookup and not one
    // per pass.
    lastPointer_ = pointer;
    const ToolbarButton* button = buttonAt(buttons_, pointer, frame, stripOrigin);
    if (!button)
        return;
    const int textId = CommandTable::hintText(button->command);
    ChartVariables& shared = ChartVariables::shared();
    // Coming back to the same button writes nothing unless hintId has been changed in between.
    if (textId == 0 || textId == shared.hintId.load())
        return;
    shared.hintId.store(textId);
    const QString hint =
        catalogue_.loadText(textId, TextBuffer::Hint, TextSource::MissingText::Empty);
    // The empty text first, so that the blue shows even for the same words.
    statusLine_.setStatusText(CLR_BLACK, QString(), StatusLine::FieldId);
    statusLine_.setStatusText(CLR_BLUE, hint, StatusLine::FieldId);
    // The chart writes its person's name again on its next mouse movement.
    shared.statusLinePerson.store(-1);
}
