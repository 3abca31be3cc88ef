// SPDX-License-Identifier: GPL-3.0-or-later
// The critical days' window: opened by its command, kept beside the chart.
#include "chart/chartwindow.h"
#include "core/processstate.h"
#include "mainwin/mainwindow.h"
#include "panels/criticaldayswindow.h"

CriticalDaysWindow* MainWindow::criticalDays() const {
    return criticalDays_.get();
}

void MainWindow::createCriticalDays() {
    CriticalDaysHost host;
    // Slots count from 1, so with three persons the list holds slots 1, 2 and 3 in that order.
    // With nobody displayed the loop never touches the chart.
    host.persons = [this] {
        std::vector<PersonSlot> persons;
        for (int k = 1; k <= personCount(); ++k)
            persons.push_back(chart_->slot(k));
        return persons;
    };
    host.currentDay = [this] { return chart_ ? chart_->currentDay() : DayNumber{1}; };
    // As Go to Date in the View options: first the range, then the day.
    host.goToDay = [this](DayNumber day) {
        // With a range of 40 days, SetFirstDay puts the left edge 10 days before this date, and
        // SetCurrentDay then marks the date itself.
        const CalendarDate date = Calendar::date(day);
        SetFirstDay(date);
        SetCurrentDay(date);
        redrawChart();
    };
    ProcessState& state = ProcessState::instance();
    criticalDays_ =
        std::make_unique<CriticalDaysWindow>(this, state.texts, state.settings, std::move(host));
    criticalDays_->setUp();
    criticalDays_->show();
}

bool MainWindow::criticalDaysShown() const {
    return criticalDays_ && criticalDays_->isVisible();
}

void MainWindow::followCriticalDays() {
    // Runs after each hand-over of new day values; a hidden window is skipped and is set up again
    // when its command reopens it.
    if (criticalDaysShown())
        criticalDays_->follow();
}

MessageResult MainWindow::onCriticalDays(const Message&) {
    // A hidden window is reused with its host callbacks; one already visible only comes to the
    // front.
    if (!criticalDays_) {
        createCriticalDays();
    } else if (!criticalDays_->isVisible()) {
        criticalDays_->setUp();
        criticalDays_->show();
    }
    criticalDays_->raiseAndActivate();
    return 0;
}
