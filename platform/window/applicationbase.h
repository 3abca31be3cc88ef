// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class FrameWindow;

// The application object's frame: the program supplies the main window
// and the shutdown; run() creates the window, shows it and runs the
// message loop until the main window has closed.
class ApplicationBase {
public:
    virtual ~ApplicationBase() = default;

    virtual void shutdown() = 0;
    virtual void createMainWindow() = 0;

    // Returns when the message loop has ended; at once when no main window
    // could be made.
    void run();

protected:
    // Ends the message loop and any modal dialog that runs (a box shown
    // before the main window exists, for example).
    static void endMessageLoops();

    // The frame of the main window, or nothing.
    virtual FrameWindow* mainFrame() const = 0;
};
