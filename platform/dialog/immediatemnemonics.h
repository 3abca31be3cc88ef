// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A button's mnemonic (Alt and its underlined letter) presses the button at
// once. The toolkit's own press shows the button down for a moment first
// and clicks only after it, so an Escape or Enter typed in that moment was
// handled first and the button's work was lost with the closed dialog.
class ImmediateMnemonics {
public:
    // For every button of the application from now on; once is enough.
    static void install();
};
