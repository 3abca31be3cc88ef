// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/peopledialog.h"

#include "core/commands.h"
#include "core/inputmessage.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "core/typeddate.h"
#include "people/personlist.h"
#include "people/registermessages.h"
#include "people/registertext.h"
#include "platform/dialog/messagebox.h"
#include "platform/system/characters.h"
#include "platform/system/mutex.h"

// Maintains the register of persons and hands one person to the host for display. initialize fills
// the name list and shows the host's first person; control fills in the date when the name matches
// a registered one. Add and Delete change the register under its mutex and then save it through
// saveRegister, while OK passes the entered name and date to displayPerson without requiring that
// the person is registered. The name list mirrors the register, so a change to one has to be made
// in the other.
PeopleDialog::PeopleDialog(const TextSource& texts, PersonList& persons, PeopleDialogHost host,
                           QWidget* owner)
    : TemplateDialog(*texts.dialogTemplate(DIALOG_PEOPLE), owner), texts_(texts), persons_(persons),
      host_(std::move(host)) {}

void PeopleDialog::initialize() {
    {
        MutexLocker lock(persons_.mutex());
        fillList();
    }
    setTextLimit(NameField, NameLimit);
    // A full register takes no new person until remove makes room and enables the button again.
    if (persons_.count() >= RegisterSize)
        setControlEnabled(AddButton, false);
    setItemText(NameField, host_.firstName);
    // Kept with Enter, or replaced by typing.
    selectText(NameField);
    // Day 0 stands for no date, which leaves the fields untouched.
    if (host_.firstDate.day != 0)
        showDate(host_.firstDate);
}

void PeopleDialog::fillList() {
    persons_.forEach(
        [this](const PersonRecord& person) { insertItemSorted(NameField, person.name()); });
}

void PeopleDialog::control(int, int notificationCode) {
    if (notificationCode != ControlChanged)
        return;
    // An unknown name keeps the date fields, so a date can be typed for a new person.
    if (const PersonRecord* person = persons_.find(itemText(NameField, NameReadLength)))
        showDate(person->birth);
}

void PeopleDialog::command(int id) {
    switch (id) {
    case AddButton:
        add();
        break;
    case DeleteButton:
        remove();
        break;
    case DID_OK:
        confirm();
        break;
    default:
        TemplateDialog::command(id);
    }
}

void PeopleDialog::showDate(const CalendarDate& date) {
    setItemText(DayField, QString::number(date.day));
    setItemText(MonthField, QString::number(date.month));
    setItemText(YearField, QString::number(date.year));
}

// Adds a person or, if the name is already registered, changes the birth date. The register is
// touched only when all checks pass; otherwise the messages at the end name the first failed one,
// in the order empty name, semicolon, control character, date.
void PeopleDialog::add() {
    const QString name = itemText(NameField, NameReadLength);
    const TypedDate date = TypedDate::read(*this, DayField, MonthField, YearField);
    // The register file separates its fields with semicolons and its records with line ends.
    const bool hasSemicolon = name.contains(QLatin1Char(';'));
    const bool hasControl = RegisterText::holdsControlCharacter(name);
    if (!name.isEmpty() && !hasSemicolon && !hasControl && date.isValid()) {
        {
            MutexLocker lock(persons_.mutex());
            if (PersonRecord* person = persons_.find(name)) {
                persons_.setDate(*person, date.date);
            } else {
                persons_.add(Characters::cut(name, PersonList::MaximumNameLength), date.date);
                insertItemSorted(NameField, name);
                if (persons_.count() >= RegisterSize)
                    setControlEnabled(AddButton, false);
            }
        }
        // Saved after the inner block has released the mutex.
        saveRegister();
    }
    if (name.isEmpty())
        InputMessage::show(texts_, this, TextId::NoNameMessage, TextId::NoNameTitle);
    else if (hasSemicolon)
        InputMessage::show(texts_, this, TextId::SemicolonInNameMessage,
                           TextId::SemicolonInNameTitle);
    else if (hasControl)
        InputMessage::show(texts_, this, TextId::ControlCharacterInNameMessage,
                           TextId::SemicolonInNameTitle);
    else if (!date.isValid())
        InputMessage::show(texts_, this, TextId::InvalidDateMessage, TextId::InvalidDateTitle);
}

void PeopleDialog::saveRegister() {
    const SaveResult result = persons_.save();
    // Success and failure alike are passed on, first to the retry state and then to the report.
    persons_.retry().saved(result.ok);
    RegisterMessages::reportNotSaved(texts_, persons_, result, this);
}

void PeopleDialog::remove() {
    const QString name = itemText(NameField, NameReadLength);
    if (name.isEmpty())
        return;
    {
        MutexLocker lock(persons_.mutex());
        const PersonRecord* person = persons_.find(name);
        if (!person)
            return;
        persons_.remove(*person);
        // The list is emptied and filled again from the register; with updates off, the steps in
        // between are not drawn.
        setUpdatesOf(NameField, false);
        deleteAllItems(NameField);
        fillList();
        setCursorPosition(NameField, 0);
        setUpdatesOf(NameField, true);
        setControlEnabled(AddButton, true);
    }
    saveRegister();
}

void PeopleDialog::confirm() {
    const QString name = PersonList::withoutSurroundingBlanks(itemText(NameField, NameReadLength));
    const TypedDate date = TypedDate::read(*this, DayField, MonthField, YearField);
    if (!date.isValid()) {
        InputMessage::show(texts_, this, TextId::InvalidDateMessage, TextId::InvalidDateTitle);
        return;
    }
    if (RegisterText::holdsControlCharacter(name)) {
        InputMessage::show(texts_, this, TextId::ControlCharacterInNameMessage,
                           TextId::SemicolonInNameTitle);
        return;
    }
    // Asks before going on with a name missing from the list. Yes returns to the open dialog, so
    // the person can still be added; any other answer continues.
    if (searchExact(NameField, name) == NoItem) {
        const QString question = texts_.loadText(TextId::NotAddedQuestion, TextBuffer::MessageText);
        if (MessageBox::show(this, question, QString(), MB_YESNO | MB_ICONEXCLAMATION) == MBID_YES)
            return;
    }
    // Stays 0 unless the person is to be added to the display. Then a selected person's number is
    // used, else the displayed count: with 3 displayed, selecting 2 gives 2 and selecting none
    // gives 3.
    int position = 0;
    if (isChecked(AddToDisplayBox))
        position = host_.selectedPerson != 0 ? host_.selectedPerson : host_.displayedCount;
    // A save that failed earlier is tried again.
    if (persons_.hasUnsavedChanges())
        saveRegister();
    if (host_.displayPerson)
        host_.displayPerson(position, date.date, name);
    endDialog(DID_OK);
}
