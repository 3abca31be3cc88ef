#include "panels/pairchoicedialog.h"

#include "core/commands.h"
#include "core/inputmessage.h"
#include "core/processstate.h"
#include "core/textids.h"
#include "model/calendar.h"
#include "model/numbertext.h"
#include "panels/pairmatching.h"
#include "people/personlist.h"
#include "platform/mutex.h"

#include <cstdlib>

namespace {

constexpr int DayReadLength = 3;
constexpr int YearReadLength = 5;

const DialogTemplate& choiceTemplate() {
    return *ProcessState::instance().catalogue.dialogTemplate(DIALOG_CHOOSE_PAIR);
}

std::int16_t fieldNumber(const QString& text) {
    return NumberText::leadingNumber(text.toStdString());
}

} // namespace

PairChoiceDialog::PairChoiceDialog(const PersonList& persons, PairMatching& matching,
                                   QWidget* owner)
    : TemplateDialog(choiceTemplate(), owner), persons_(persons), matching_(matching) {}

void PairChoiceDialog::initialize() {
    // The entry parts would keep only 32 characters by default, and a
    // longer registered name would then never be found.
    setTextLimit(FirstName, PersonList::MaximumNameLength);
    setTextLimit(SecondName, PersonList::MaximumNameLength);
    MutexLocker lock(persons_.mutex());
    persons_.forEach([this](const PersonRecord& person) {
        insertItemSorted(FirstName, person.name);
        insertItemSorted(SecondName, person.name);
    });
}

void PairChoiceDialog::control(int id, int notificationCode) {
    if (notificationCode != ControlChanged)
        return;
    const PersonRecord* person = persons_.find(itemText(id, PairMatching::NameLength));
    if (!person)
        return;
    const bool left = id == FirstName;
    setItemText(left ? FirstDay : SecondDay, QString::number(person->day));
    setItemText(left ? FirstMonth : SecondMonth, QString::number(person->month));
    setItemText(left ? FirstYear : SecondYear, QString::number(person->year));
}

void PairChoiceDialog::command(int id) {
    if (id == DID_OK)
        confirm();
    else
        TemplateDialog::command(id);
}

CalendarDate PairChoiceDialog::typedDate(int dayId, int monthId, int yearId, bool& valid) const {
    const std::int16_t day = fieldNumber(itemText(dayId, DayReadLength));
    const std::int16_t month = fieldNumber(itemText(monthId, DayReadLength));
    const std::int16_t year = fieldNumber(itemText(yearId, YearReadLength));
    valid = Calendar::isValidDate(day, month, year);
    return {static_cast<std::uint16_t>(day), static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(year)};
}

void PairChoiceDialog::confirm() {
    matching_.firstName = itemText(FirstName, PairMatching::NameLength);
    matching_.secondName = itemText(SecondName, PairMatching::NameLength);
    bool firstValid = false;
    bool secondValid = false;
    const CalendarDate first = typedDate(FirstDay, FirstMonth, FirstYear, firstValid);
    const CalendarDate second = typedDate(SecondDay, SecondMonth, SecondYear, secondValid);
    if (!firstValid || !secondValid) {
        InputMessage::show(this, TextId::InvalidDateMessage, TextId::InvalidDateTitle);
        return;
    }
    matching_.dayDistance = std::abs(Calendar::dayNumber(second) - Calendar::dayNumber(first));
    endDialog(DID_OK);
}
