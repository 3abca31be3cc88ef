// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/languagetable.h"
#include "platform/dialog/templatedialog.h"

#include <functional>

class StringCatalogue;

// What the Language dialog reaches outside itself.
struct LanguageDialogHost {
    int displayedCount = 0;
    // Has the chart recompute one displayed person (1..9).
    std::function<void(int slot)> recompute;
    std::function<void()> repaintChart;
};

// Switches the user interface language while the program runs. There is
// no Cancel button; closing the dialog any other way changes nothing.
class LanguageDialog : public TemplateDialog {
public:
    static constexpr int Languages = 12588;
    // One row per language of the table, in one column.
    static constexpr int Rows = LanguageTable::Count;

    LanguageDialog(StringCatalogue& catalogue, LanguageDialogHost host, QWidget* owner = nullptr);

    // The module's template with its value set made that many rows high in one column, each
    // row as high as the template's rows. The dialog grows or shrinks by the difference at
    // the top, so that the controls below the set stay where they are: a module that was
    // written for fewer languages still shows them all.
    static DialogTemplate withRows(const DialogTemplate& dialogTemplate, int rows);

    static int indexOf(const ValueSetItem& item) {
        return (item.row - 1) + (item.column - 1) * Rows;
    }
    static ValueSetItem itemOf(int index) { return {index % Rows + 1, index / Rows + 1}; }

protected:
    void initialize() override;
    void command(int id) override;

private:
    void confirm();

    StringCatalogue& catalogue_;
    LanguageDialogHost host_;
};
