// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialog/templatedialog.h"

// The logo box: product name, version and the maker's lines, without a
// title bar, centred on the screen, closed by its own timer. It holds the
// logo mutex from construction until it is dismissed, so that a second
// box never opens while one is showing.
class LogoDialog : public TemplateDialog {
public:
    static constexpr int DialogId = 20;
    static constexpr int ProductNameId = 100;
    static constexpr int VersionId = 12394;
    static constexpr int FirstMakerLineId = 101; // 101 .. 105
    // What the dialog ends with when its time has run out.
    static constexpr int TimerResult = 37;
    static constexpr int ProgramInformationTime = 6000;

    // Takes the logo mutex without waiting.
    explicit LogoDialog(int displayMilliseconds, QWidget* parent = nullptr);
    ~LogoDialog() override;

    // Shows the box and returns at once; the timer, Esc or Enter dismisses it.
    void start();
    // Shows the box and returns when it has been dismissed: TimerResult
    // after the timer, DID_CANCEL after Esc or Enter.
    int run();

    // Start-up: shows the box for that long and waits; nothing for 0 or less.
    static void showFor(int milliseconds);
    // The program information button: a box for six seconds that destroys
    // itself when dismissed, or nothing while a box is showing.
    static LogoDialog* showForProgramInformation();

    // Dialog 20 of the program's own resources; it is never translated.
    static const DialogTemplate& dialogTemplate();

    QString itemText(int id) const;
    bool holdsLogoMutex() const { return holdsMutex_; }

    // Esc or Enter: the box ends with DID_CANCEL.
    using TemplateDialog::reject;

protected:
    void initialize() override;
    void timer(int id) override;
    // Enter dismisses the box as Esc does; it has no button to take it.
    void keyPressEvent(QKeyEvent* event) override;
    void ended(int id) override;

private:
    static constexpr int DisplayTimer = 1;

    void releaseLogoMutex();

    int displayMilliseconds_;
    bool holdsMutex_ = false;
};
