// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/pairresultdialog.h"

#include "core/commands.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "model/cycles.h"
#include "panels/pairmatching.h"

#include <array>

namespace {

// Shows a finished pair matching: both names and one percentage per cycle, worked out by
// pairPercent from the day distance and the cycle's period. The constructor labels the name fields
// for accessibility and keeps a reference to the matching, so that object must outlive the dialog;
// initialize reads it. percentIds is walked in step with allCycleKinds, so both must keep the same
// order and length.
constexpr std::array<int, 4> percentIds{
    PairResultDialog::PhysicalPercent, PairResultDialog::EmotionalPercent,
    PairResultDialog::IntellectualPercent, PairResultDialog::IntuitionalPercent};

} // namespace

PairResultDialog::PairResultDialog(const TextSource& texts, const PairMatching& matching,
                                   QWidget* owner)
    : TemplateDialog(*texts.dialogTemplate(DIALOG_PAIR_MATCHING), owner), matching_(matching) {
    // Nothing in the template says which person a field is for.
    setItemAccessibleName(FirstName,
                          texts.loadText(TextId::FirstPersonField, TextBuffer::ShortName));
    setItemAccessibleName(SecondName,
                          texts.loadText(TextId::SecondPersonField, TextBuffer::ShortName));
}

void PairResultDialog::initialize() {
    // The fields would keep only 32 characters by default.
    setTextLimit(FirstName, PairMatching::NameLength);
    setTextLimit(SecondName, PairMatching::NameLength);
    // Follows the limits, as a long name set earlier could be cut.
    setItemText(FirstName, matching_.firstName);
    setItemText(SecondName, matching_.secondName);
    int row = 0;
    for (CycleKind kind : allCycleKinds) {
        const int percent = pairPercent(matching_.dayDistance, cyclePeriod(kind));
        setItemText(percentIds[row++], QString::number(percent) + QStringLiteral(" %"));
    }
}
