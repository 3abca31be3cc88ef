// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/pairchoicedialog.h"

#include "core/commands.h"
#include "core/inputmessage.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "core/typeddate.h"
#include "model/calendar.h"
#include "panels/pairmatching.h"
#include "people/personlist.h"
#include "platform/system/mutex.h"

#include <cstdlib>

// Lets the user name two persons and their birth dates, and stores the names and the distance in
// days in the PairMatching it was given. initialize fills both name lists from the register,
// control copies a registered person's birth date into the date fields when the name changes, and
// confirm reads the fields back on OK. Names need not be registered; only the dates are checked.
PairChoiceDialog::PairChoiceDialog(const TextSource& texts, const PersonList& persons,
                                   PairMatching& matching, QWidget* owner)
    : TemplateDialog(*texts.dialogTemplate(DIALOG_CHOOSE_PAIR), owner), persons_(persons),
      matching_(matching), texts_(texts) {}

void PairChoiceDialog::initialize() {
    // The entry parts would keep only 32 characters by default, and a
    // longer registered name would then never be found.
    setTextLimit(FirstName, PersonList::MaximumNameLength);
    setTextLimit(SecondName, PersonList::MaximumNameLength);
    // Nothing in the template says which person a field is for.
    setItemAccessibleName(FirstName,
                          texts_.loadText(TextId::FirstPersonField, TextBuffer::ShortName));
    setItemAccessibleName(SecondName,
                          texts_.loadText(TextId::SecondPersonField, TextBuffer::ShortName));
    // Held until the method returns, so that code taking the same mutex cannot change the list
    // during the walk.
    MutexLocker lock(persons_.mutex());
    persons_.forEach([this](const PersonRecord& person) {
        insertItemSorted(FirstName, person.name());
        insertItemSorted(SecondName, person.name());
    });
}

void PairChoiceDialog::control(int id, int notificationCode) {
    if (notificationCode != ControlChanged)
        return;
    // A name that is not registered leaves the date fields as they are, so a date typed by hand
    // survives.
    const PersonRecord* person = persons_.find(itemText(id, PairMatching::NameLength));
    if (!person)
        return;
    const bool left = id == FirstName;
    setItemText(left ? FirstDay : SecondDay, QString::number(person->birth.day));
    setItemText(left ? FirstMonth : SecondMonth, QString::number(person->birth.month));
    setItemText(left ? FirstYear : SecondYear, QString::number(person->birth.year));
}

void PairChoiceDialog::command(int id) {
    if (id == DID_OK)
        confirm();
    else
        TemplateDialog::command(id);
}

void PairChoiceDialog::confirm() {
    matching_.firstName = itemText(FirstName, PairMatching::NameLength);
    matching_.secondName = itemText(SecondName, PairMatching::NameLength);
    const TypedDate first = TypedDate::read(*this, FirstDay, FirstMonth, FirstYear);
    const TypedDate second = TypedDate::read(*this, SecondDay, SecondMonth, SecondYear);
    // One bad date keeps the dialog open and the old day distance in place.
    if (!first.isValid() || !second.isValid()) {
        InputMessage::show(texts_, this, TextId::InvalidDateMessage, TextId::InvalidDateTitle);
        return;
    }
    // The absolute value makes the order of the persons irrelevant: day numbers 1000 and 1030 give
    // 30 either way.
    matching_.dayDistance =
        std::abs(Calendar::dayNumber(second.date) - Calendar::dayNumber(first.date));
    endDialog(DID_OK);
}
