// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/inputmessage.h"

#include "core/processstate.h"
#include "core/textids.h"
#include "platform/dialog/messagebox.h"

void InputMessage::show(QWidget* owner, int textId, int titleId) {
    const StringCatalogue& catalogue = ProcessState::instance().catalogue;
    MessageBox::show(owner, catalogue.loadText(textId, TextBuffer::MessageText),
                     catalogue.loadText(titleId, TextBuffer::MessageTitle), MB_OK | MB_ICONHAND);
}
