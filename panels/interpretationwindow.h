// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/cycles.h"
#include "model/interpretation.h"
#include "platform/system/mutex.h"
#include "platform/window/framewindow.h"

#include <QString>
#include <array>

class SettingsProfile;
class TextSource;
class TextView;
struct DisplayOptions;

// A floating window that explains in words where one displayed person
// stands in each cycle on the chart's current day.
class InterpretationWindow : public FrameWindow {
public:
    static constexpr int DefaultWidth = 300;
    static constexpr int DefaultHeight = 350;
    // How long an update waits for a running one before it gives up.
    static constexpr int UpdateTimeoutMilliseconds = 20;
    // personIndex 1..9 chooses the profile keys and the default place; it
    // never changes, even when the window moves to another slot. The main
    // window receives UM_INTERPRETATION_CLOSED (param1 = this) when the
    // window has closed. The paragraphs follow the display options; place
    // and font are kept in the settings.
    InterpretationWindow(int personIndex, Window* mainWindow, const TextSource& texts,
                         SettingsProfile& settings, const DisplayOptions& options);
    ~InterpretationWindow() override;

    int personIndex() const { return personIndex_; }
    // Title, stored or default position and size, text control and its
    // font; shows and activates the frame.
    void setUp();
    // Rebuilds the title and the text from the chart's hand-over.
    void update(const QString& heading, int physical, int emotional, int intellectual,
                int intuitional);
    // The text as the control shows it, line breaks as '\n'.
    QString text() const;

    // The control's own font as "point size.face name", "" when it has
    // none of its own.
    QString fontText() const;
    // Writes its position and font as closing does, for a save while it
    // stays open.
    void storeSettings();
    // Gives the control the font of a "point size.face name" text; an
    // empty text or a face the system lacks leaves the default font.
    void applyFontText(const QString& font);

    // Guards the text against a second update running at the same time.
    Mutex& updateMutex() { return updateMutex_; }

    // The text id of a cycle's paragraph in a phase.
    static int textIdOf(CycleKind kind, Interpretation::Phase phase);
    // The place of a window that has no usable stored one.
    static WindowPosition defaultPosition(int personIndex);
    // What update shows: the heading and one paragraph per shown cycle,
    // each ended by a carriage return, at most 2047 characters.
    static QString buildText(const QString& heading, const std::array<int, 4>& values,
                             const DisplayOptions& options, const TextSource& texts);
    // The heading's name: everything before its first comma.
    static QString nameOf(const QString& heading);

protected:
    MessageResult dispatch(const Message& message) override;

private:
    // Saves position and font, hides the frame and reports to the main
    // window, which destroys the object.
    MessageResult onClose(const Message& message);

    int personIndex_;
    Window* mainWindow_;
    const TextSource& texts_;
    SettingsProfile& settings_;
    const DisplayOptions& options_;
    Mutex updateMutex_;
    TextView* textControl_ = nullptr;
};
