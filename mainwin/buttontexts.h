// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

class TextSource;
class ToolbarStrip;
struct ToolbarButton;

// What a toolbar button tells the user beyond its bitmap, in the active
// language: a tooltip of its hint with its keys, and a name and a
// description for screen readers.
class ButtonTexts {
public:
    // "Hint (Ctrl+O)"; the hint alone for a command without a key.
    static QString toolTip(int command, const TextSource& catalogue);
    static QString accessibleName(int command, const TextSource& catalogue);
    static QString hint(int command, const TextSource& catalogue);
    // The keys in the words of the language Qt speaks now.
    static QString keyText(int command);

    static void apply(ToolbarStrip& strip, const std::vector<ToolbarButton>& buttons,
                      const TextSource& catalogue);
};
