// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/languagedialog.h"

#include "core/commands.h"
#include "core/languagetable.h"
#include "core/stringcatalogue.h"

LanguageDialog::LanguageDialog(StringCatalogue& catalogue, LanguageDialogHost host, QWidget* owner)
    : TemplateDialog(*catalogue.dialogTemplate(DIALOG_LANGUAGE), owner), catalogue_(catalogue),
      host_(std::move(host)) {}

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
