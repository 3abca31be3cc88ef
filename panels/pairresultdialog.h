// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialog/templatedialog.h"

class PairMatching;
class TextSource;

// Shows the two names and, per cycle, how closely their curves run together.
class PairResultDialog : public TemplateDialog {
public:
    static constexpr int FirstName = 12789;
    static constexpr int SecondName = 12790;
    static constexpr int PhysicalPercent = 12799;
    static constexpr int EmotionalPercent = 12800;
    static constexpr int IntellectualPercent = 12801;
    static constexpr int IntuitionalPercent = 12802;

    PairResultDialog(const TextSource& texts, const PairMatching& matching,
                     QWidget* owner = nullptr);

protected:
    void initialize() override;

private:
    const PairMatching& matching_;
};
