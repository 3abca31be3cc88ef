// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/viewdialog.h"

#include "core/commands.h"
#include "core/inputmessage.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "core/typeddate.h"
#include "model/calendar.h"

#include <array>

namespace {

// Edits the chart's display options, its day range and the date it shows. initialize loads the
// controls from the host and confirm writes the options back on OK, with cycleBoxes tying each
// cycle to its check box in both directions. The range takes another path: horizontalScroll passes
// each change to the host at once and repaints. The host must supply the options pointer and the
// callbacks, as they are used directly.
struct CycleBox {
    CycleKind kind;
    int id;
};

constexpr std::array<CycleBox, 4> cycleBoxes{{
    {CycleKind::Physical, ViewDialog::PhysicalBox},
    {CycleKind::Emotional, ViewDialog::EmotionalBox},
    {CycleKind::Intellectual, ViewDialog::IntellectualBox},
    {CycleKind::Intuitional, ViewDialog::IntuitionalBox},
}};

} // namespace

ViewDialog::ViewDialog(const TextSource& texts, ViewDialogHost host, QWidget* owner)
    : TemplateDialog(*texts.dialogTemplate(DIALOG_VIEW), owner), texts_(texts),
      host_(std::move(host)) {}

// Line and page steps stop at the limits, while a slider position is returned as given and unknown
// commands change nothing.
int ViewDialog::scrolledDays(int days, int scrollCommand, int position) {
    switch (scrollCommand) {
    case SB_LINELEFT:
        return days > MinimumDays ? days - LineStep : days;
    case SB_LINERIGHT:
        return days < MaximumDays ? days + LineStep : days;
    case SB_PAGELEFT:
        // With a page of 7, MinimumDays + 7 lands on MinimumDays, and MinimumDays + 8 goes to
        // MinimumDays + 1.
        return days < MinimumDays + PageStep + 1 ? MinimumDays : days - PageStep;
    case SB_PAGERIGHT:
        return days < MaximumDays - PageStep ? days + PageStep : MaximumDays;
    case SB_SLIDERPOSITION:
        return position;
    default:
        return days;
    }
}

void ViewDialog::initialize() {
    for (const CycleBox& box : cycleBoxes)
        setChecked(box.id, host_.options->shows(box.kind));
    // The box says black and white, the option says colour, hence the negation here and in
    // confirm.
    setChecked(BlackWhiteBox, !host_.options->inColor);
    setChecked(NamesBox, host_.options->showNames);
    setChecked(host_.options->safeColours ? SafeColoursButton : StandardColoursButton, true);
    const int days = host_.days();
    setScrollBar(RangeBar, days, MinimumDays, MaximumDays);
    showRange(days);
}

void ViewDialog::showRange(int days) {
    setItemText(RangeLabel, QString::number(days) + QLatin1Char(' ') + texts_.wordForDays());
}

void ViewDialog::horizontalScroll(int id, int scrollCommand, int position) {
    if (id != RangeBar)
        return;
    const int days = host_.days();
    const int changed = scrolledDays(days, scrollCommand, position);
    // A step against a limit ends here and costs no repaint.
    if (changed == days)
        return;
    host_.setDays(changed);
    setScrollPosition(RangeBar, changed);
    showRange(changed);
    host_.repaintChart();
}

void ViewDialog::command(int id) {
    if (id == DID_OK)
        confirm();
    else
        TemplateDialog::command(id);
}

void ViewDialog::goTo(const CalendarDate& date) {
    host_.setFirstDay(date);
    host_.setCurrentDay(date);
}

void ViewDialog::confirm() {
    for (const CycleBox& box : cycleBoxes)
        host_.options->setShows(box.kind, isChecked(box.id));
    host_.options->inColor = !isChecked(BlackWhiteBox);
    host_.options->showNames = isChecked(NamesBox);
    host_.options->safeColours = isChecked(SafeColoursButton);

    const TypedDate typed = TypedDate::read(*this, DayField, MonthField, YearField);
    // Leaving all date fields empty is no error; only typed text must form a valid date.
    if (typed.anyText && !typed.isValid()) {
        InputMessage::show(texts_, this, TextId::InvalidDateMessage, TextId::InvalidDateTitle);
        return;
    }
    if (typed.date.day != 0 && typed.date.month != 0 && typed.date.year != 0)
        goTo(typed.date);
    // Comes after the typed date, so today wins when both are given.
    if (isChecked(TodayBox))
        goTo(Calendar::today());
    // Asked only now, once the colour options above are stored.
    host_.setChartBackground(host_.options->backgroundColor());
    host_.repaintChart();
    endDialog(DID_OK);
}
