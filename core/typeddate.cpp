// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/typeddate.h"

#include "model/numbertext.h"
#include "platform/dialog/templatedialog.h"

// Turns three dialog fields into a date without judging it; isValid() does that when asked.
// anyText is taken from the raw texts, not the numbers, so a field holding only letters still
// counts as filled in.
TypedDate TypedDate::read(const TemplateDialog& dialog, int dayId, int monthId, int yearId) {
    const QString dayText = dialog.itemText(dayId, DayLength);
    const QString monthText = dialog.itemText(monthId, DayLength);
    const QString yearText = dialog.itemText(yearId, YearLength);
    TypedDate typed;
    const auto number = [](const QString& text) {
        return static_cast<std::uint16_t>(NumberText::leadingNumber(text.toStdString()));
    };
    typed.date = {number(dayText), number(monthText), number(yearText)};
    typed.anyText = !dayText.isEmpty() || !monthText.isEmpty() || !yearText.isEmpty();
    return typed;
}
