// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/cyclelook.h"
#include "platform/window/framewindow.h"

#include <utility>

class ClientWindow;
class SettingsProfile;
class TextSource;
struct DisplayOptions;
class PresentationSpace;
class QMoveEvent;
class QShowEvent;

// The small floating frame that explains the chart's curves: for each
// cycle a short sample of its line and its name.
class LegendWindow : public FrameWindow {
public:
    static constexpr int FrameWidth = 200;
    static constexpr int FrameHeight = 110;

    // Title from the active language, fixed size, pale grey background.
    // The rows follow the display options at every paint; the place is
    // kept in the settings.
    LegendWindow(FrameWindow* mainWindow, const TextSource& texts, SettingsProfile& settings,
                 const DisplayOptions& options);

    void setBackgroundColor(ColorIndex color);
    ColorIndex backgroundColor() const;
    // Restores the stored position (x and y only); a negative or
    // off-screen one gives the place beside the main window. Runs by
    // itself at the first show when nobody called it before.
    void setUp();
    // Writes "LegendPos" and destroys the frame (hides it); the main
    // window then destroys the object.
    void closeLegend();
    // Writes "LegendPos" as closing does, for a save while it stays open.
    void storePosition();
    // Whether it stands at the place beside the main window because none
    // was stored: it then goes along while the main window is being placed.
    bool atDefaultPlace() const { return atDefaultPlace_; }
    // The place beside the main window: its right edge - 180, its bottom + 40.
    static std::pair<int, int> defaultPosition(const WindowPosition& mainWindow);
    ClientWindow* client() const;

    // The four rows of samples and names in the look, from the client
    // area's lower left corner.
    static void drawRows(PresentationSpace& space, const CycleLook& look, const TextSource& texts);

protected:
    MessageResult dispatch(const Message& message) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    MessageResult onClose(const Message& message);
    // Keeps the outer frame at 200 x 110 whatever the window manager's
    // decorations take.
    void fitFrame();

    FrameWindow* mainWindow_;
    SettingsProfile& settings_;
    ClientWindow* client_;
    bool isSetUp_ = false;
    bool atDefaultPlace_ = false;
};
