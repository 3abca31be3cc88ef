// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/buttontexts.h"

#include "core/textids.h"
#include "core/textsource.h"
#include "mainwin/commandtable.h"
#include "mainwin/toolbarlayout.h"
#include "platform/window/toolbarstrip.h"

#include <QStringList>

// Builds a toolbar button's texts from the command table and the text catalogue, keeping no state.
// apply goes through the buttons and hands the strip three strings for each; the bare hint serves
// both as the description and as the start of the tooltip. An unknown command or a text id of 0
// gives an empty string without asking the catalogue.
QString ButtonTexts::hint(int command, const TextSource& catalogue) {
    const int id = CommandTable::hintText(command);
    return id != 0 ? catalogue.loadText(id, TextBuffer::Hint) : QString();
}

QString ButtonTexts::keyText(int command) {
    const CommandDescriptor* descriptor = CommandTable::find(command);
    if (!descriptor)
        return QString();
    QStringList keys;
    // Keeps the descriptor's order: CMD_EXIT gives "Alt+F4, Ctrl+Q" in English outside macOS. A
    // command without keys gives an empty string, which toolTip takes as its sign to drop the
    // brackets.
    for (const QKeySequence& key : descriptor->keys)
        keys << key.toString(QKeySequence::NativeText);
    return keys.join(QStringLiteral(", "));
}

QString ButtonTexts::toolTip(int command, const TextSource& catalogue) {
    const QString keys = keyText(command);
    const QString text = hint(command, catalogue);
    return keys.isEmpty() ? text : text + QStringLiteral(" (") + keys + u')';
}

QString ButtonTexts::accessibleName(int command, const TextSource& catalogue) {
    const CommandDescriptor* descriptor = CommandTable::find(command);
    if (!descriptor || descriptor->texts.name == 0)
        return QString();
    return catalogue.loadText(descriptor->texts.name, TextBuffer::ShortName);
}

void ButtonTexts::apply(ToolbarStrip& strip, const std::vector<ToolbarButton>& buttons,
                        const TextSource& catalogue) {
    for (const ToolbarButton& button : buttons)
        strip.setButtonTexts(button.command, toolTip(button.command, catalogue),
                             accessibleName(button.command, catalogue),
                             hint(button.command, catalogue));
}
