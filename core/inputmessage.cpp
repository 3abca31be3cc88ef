// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inputmessage.h"

#include "core/textids.h"
#include "core/textsource.h"
#include "platform/dialog/messagebox.h"

// Looks up both texts by their ids and shows them over the owner, with OK as the only button.
void InputMessage::show(const TextSource& catalogue, QWidget* owner, int textId, int titleId) {
    MessageBox::show(owner, catalogue.loadText(textId, TextBuffer::MessageText),
                     catalogue.loadText(titleId, TextBuffer::MessageTitle), MB_OK | MB_ICONHAND);
}
