// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/languagedialog.h"

#include "core/commands.h"
#include "core/languagetable.h"
#include "core/stringcatalogue.h"

#include <algorithm>

// Offers the catalogue's languages as a one-column value set and switches to the chosen one. The
// constructor first reshapes the template through withRows, initialize fills the rows and marks
// the current language, and OK goes to confirm, which changes the catalogue before the host
// recomputes and repaints. Table indexes start at 0 and value set cells at 1, so itemOf and
// indexOf translate between them.
LanguageDialog::LanguageDialog(StringCatalogue& catalogue, LanguageDialogHost host, QWidget* owner)
    : TemplateDialog(withRows(*catalogue.dialogTemplate(DIALOG_LANGUAGE), Rows), owner),
      catalogue_(catalogue), host_(std::move(host)) {}

DialogTemplate LanguageDialog::withRows(const DialogTemplate& dialogTemplate, int rows) {
    DialogTemplate result = dialogTemplate;
    auto set = std::find_if(result.controls.begin(), result.controls.end(),
                            [](const ControlTemplate& control) { return control.id == Languages; });
    if (set == result.controls.end())
        return result;
    // Taken before the set grows, since it decides which controls lie above and must move up.
    const int top = set->y + set->cy;
    // Multiplies before dividing so that the row height is not rounded early: 40 units for 4 rows
    // become 60 for 6, a growth of 20.
    const int growth = set->cy * rows / std::max(1, set->rows) - set->cy;
    set->rows = rows;
    set->columns = 1;
    set->cy += growth;
    result.cy += growth;
    for (ControlTemplate& control : result.controls)
        if (&control != &*set && control.y >= top)
            control.y += growth;
    return result;
}

void LanguageDialog::initialize() {
    for (int index = 0; index < LanguageTable::Count; ++index) {
        const ValueSetItem item = itemOf(index);
        setValueSetItem(Languages, item.row, item.column, LanguageTable::displayName(index));
        if (!catalogue_.isLoaded(index))
            setValueSetItemDisabled(Languages, item.row, item.column, true);
    }
    const ValueSetItem current = itemOf(catalogue_.languageIndex());
    selectValueSetItem(Languages, current.row, current.column);
}

void LanguageDialog::command(int id) {
    if (id == DID_OK)
        confirm();
    else
        TemplateDialog::command(id);
}

void LanguageDialog::confirm() {
    const ValueSetItem selected = selectedValueSetItem(Languages);
    // Row 0 means no selection, so the language stays.
    if (selected.row != 0) {
        const int index = indexOf(selected);
        // A file gone since start-up leaves everything as it was.
        if (catalogue_.changeLanguage(index) && host_.recompute)
            for (int slot = 1; slot <= host_.displayedCount; ++slot)
                host_.recompute(slot);
    }
    if (host_.repaintChart)
        host_.repaintChart();
    endDialog(DID_OK);
}
