#pragma once

// The logo box: product name, version and the maker's lines, shown for a
// while and then closed by its own timer.
class LogoDialog {
public:
    // Shows the box modally for the given time; nothing for 0 or less.
    static void showFor(int milliseconds);
};
