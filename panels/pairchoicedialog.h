// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"
#include "platform/dialog/templatedialog.h"

class PairMatching;
class PersonList;
class TextSource;

// Picks two persons, registered or typed by hand, with their dates of
// birth; OK leaves their names and day distance in the pair matching.
class PairChoiceDialog : public TemplateDialog {
public:
    static constexpr int FirstName = 12689;
    static constexpr int SecondName = 12690;
    static constexpr int FirstDay = 12693;
    static constexpr int FirstMonth = 12694;
    static constexpr int FirstYear = 12695;
    static constexpr int SecondDay = 12703;
    static constexpr int SecondMonth = 12704;
    static constexpr int SecondYear = 12705;

    PairChoiceDialog(const TextSource& texts, const PersonList& persons, PairMatching& matching,
                     QWidget* owner = nullptr);

protected:
    void initialize() override;
    void control(int id, int notificationCode) override;
    void command(int id) override;

private:
    void confirm();

    const PersonList& persons_;
    PairMatching& matching_;
    const TextSource& texts_;
};
