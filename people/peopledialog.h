// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/calendar.h"
#include "platform/dialog/templatedialog.h"

#include <QString>
#include <functional>

class PersonList;
class TextSource;

// What the People dialog needs from the chart and the main window.
struct PeopleDialogHost {
    QString firstName;      // the chart's person 1, empty when none
    CalendarDate firstDate; // its date of birth
    int displayedCount = 0; // persons on the chart
    int selectedPerson = 0; // the chart slot of the last right click, 0 = none
    // Puts a person on the chart: position 0 replaces the display, n inserts behind person n.
    std::function<void(int position, const CalendarDate& birth, const QString& name)> displayPerson;
};

// Maintains the register of persons and chooses whom the chart shows.
// Changes to the register stay even when the dialog is cancelled.
class PeopleDialog : public TemplateDialog {
public:
    static constexpr int NameField = 12388;
    static constexpr int DayField = 12393;
    static constexpr int MonthField = 12394;
    static constexpr int YearField = 12395;
    static constexpr int OkButton = DID_OK;
    static constexpr int AddButton = 12390;
    static constexpr int DeleteButton = 12391;
    static constexpr int AddToDisplayBox = 12400;

    static constexpr int NameLimit = 128;
    static constexpr int NameReadLength = 249;

    PeopleDialog(const TextSource& texts, PersonList& persons, PeopleDialogHost host,
                 QWidget* owner = nullptr);

protected:
    void initialize() override;
    void control(int id, int notificationCode) override;
    void command(int id) override;

private:
    void add();
    void remove();
    void confirm();
    // Writes the register after a change; a failure is told once and the change stays.
    void saveRegister();
    void showDate(const CalendarDate& date);
    void fillList();

    const TextSource& texts_;
    PersonList& persons_;
    PeopleDialogHost host_;
};
