// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's table from command and message numbers to operations,
// and the operations on the displayed persons and the range.
#include "chart/chartvariables.h"
#include "chart/chartwindow.h"
#include "core/commands.h"
#include "core/processstate.h"
#include "mainwin/commandtable.h"
#include "mainwin/logodialog.h"
#include "mainwin/mainwindow.h"
#include "panels/interpretationwindow.h"
#include "panels/legendwindow.h"
#include "people/personlist.h"
#include "platform/files/profilestore.h"
#include "platform/system/criticalsection.h"
#include "platform/window/popupmenu.h"

#include <algorithm>

namespace {

using Entry = MessageEntry<MainWindow>;

} // namespace

MessageResult MainWindow::dispatch(const Message& message) {
    static const Entry table[] = {
        {UM_RECOMPUTE, &MainWindow::onRecompute},
        {UM_VALUES_READY, &MainWindow::onValuesReady},
        {UM_INTERPRETATION_CLOSED, &MainWindow::onInterpretationClosed},
        {WM_ACTIVATE, &MainWindow::onActivate},
        {WM_PAINT, &MainWindow::onPaint},
        {WM_MINMAXFRAME, &MainWindow::onMinMaxFrame},
        {WM_INITMENU, &MainWindow::onInitMenu},
        {WM_MENUEND, &MainWindow::onMenuEnd},
        {WM_CLOSE, &MainWindow::onClose},
    };
    MessageResult result = 0;
    const CommandDescriptor* command = nullptr;
    if (message.id == WM_COMMAND) {
        command = CommandTable::find(static_cast<int>(message.param1));
        if (command && !commandOffered(*command))
            return 0;
    }
    if (command) {
        result = (this->*command->handler)(message);
    } else if (!dispatchThroughTable(this, table, message, result)) {
        return FrameWindow::dispatch(message);
    }
    // Any command may have changed what the profile keeps (persons, days,
    // options, language, windows shown); a delayed save looks.
    if (command || message.id == UM_INTERPRETATION_CLOSED)
        ProcessState::instance().profileStore.scheduleSave();
    return result;
}

bool MainWindow::commandOffered(const CommandDescriptor& command) const {
    // A button left out (Print without printing) takes its keys with it.
    if (command.button.width > 0 && std::none_of(toolbarButtons_.begin(), toolbarButtons_.end(),
                                                 [&command](const ToolbarButton& button) {
                                                     return button.command == command.command;
                                                 }))
        return false;
    switch (command.rule) {
    case CommandRule::Always:
        return true;
    case CommandRule::Printing:
        return ProcessState::instance().printingAvailable;
    case CommandRule::FreeChartSlot:
        return personCount() < ChartSlots;
    case CommandRule::PersonShown:
        return personCount() > 0;
    }
    return true;
}

MessageResult MainWindow::onInitMenu(const Message& message) {
    // A menu about to show offers only what can be done now.
    auto* menu = reinterpret_cast<PopupMenu*>(message.param2);
    if (!menu)
        return FrameWindow::dispatch(message);
    for (const PopupMenu::Item& item : menu->items())
        if (const CommandDescriptor* command = CommandTable::find(item.id))
            menu->setItemEnabled(item.id, commandOffered(*command));
    return 0;
}

// Dialogs: their own files run them.

MessageResult MainWindow::onPeople(const Message&) {
    runPeopleDialog(CMD_PEOPLE);
    return 0;
}

MessageResult MainWindow::onAddPerson(const Message& message) {
    // From the keyboard there is no right-clicked person: the new one goes
    // behind the person named in the status line, else at the end.
    if (message.param2 == CMDSRC_ACCELERATOR) {
        ChartVariables& variables = ChartVariables::shared();
        const int named = variables.statusLinePerson;
        variables.selectedPerson = named >= 1 && named <= personCount() ? named : 0;
    }
    runPeopleDialog(CMD_ADD_PERSON);
    return 0;
}

MessageResult MainWindow::onPersonMenu(const Message&) {
    if (chart_)
        chart_->openPersonMenuFromKeyboard();
    return 0;
}

MessageResult MainWindow::onViewOptions(const Message&) {
    runViewDialog();
    return 0;
}

MessageResult MainWindow::onPairMatching(const Message&) {
    runPairMatching();
    return 0;
}

MessageResult MainWindow::onLanguage(const Message&) {
    runLanguageDialog();
    return 0;
}

MessageResult MainWindow::onPrint(const Message&) {
    printChart();
    return 0;
}

MessageResult MainWindow::onExport(const Message&) {
    exportChart();
    return 0;
}

MessageResult MainWindow::onProgramInfo(const Message&) {
    // The box runs beside the main window, which stays usable; the logo
    // mutex keeps a second click from opening a second box.
    LogoDialog::showForProgramInformation();
    return 0;
}

MessageResult MainWindow::onExit(const Message&) {
    send(WM_CLOSE);
    return 0;
}

// Range and days.

void MainWindow::ShiftDays(int delta) {
    if (!chart_)
        return;
    const DayNumber first = chart_->firstDay() + static_cast<std::int16_t>(delta);
    if (first >= 1) {
        chart_->setFirstDay(first);
        chart_->setCurrentDay(chart_->currentDay() + static_cast<std::int16_t>(delta));
    } else {
        chart_->setFirstDay(1);
        chart_->setCurrentDay(1);
    }
    postRecompute(RecomputeAllPersons);
}

void MainWindow::SetFirstDay(const CalendarDate& date) {
    if (!chart_)
        return;
    CalendarDate first = date;
    first.year = Calendar::expandTwoDigitYear(first.year);
    if (first.year < 1900)
        first = {1, 1, 1900};
    // The date stands a quarter of the range from the left edge.
    chart_->setFirstDay(std::max<DayNumber>(1, Calendar::dayNumber(first) - chart_->days() / 4));
    postRecompute(RecomputeAllPersons);
}

void MainWindow::SetCurrentDay(const CalendarDate& date) {
    if (!chart_)
        return;
    CalendarDate current = date;
    current.year = Calendar::expandTwoDigitYear(current.year);
    chart_->setCurrentDay(std::max<DayNumber>(1, Calendar::dayNumber(current)));
    postRecomputeDisplayed();
}

MessageResult MainWindow::onBackBlock(const Message&) {
    if (chart_) {
        ShiftDays(-(chart_->days() / 4));
        redrawChart();
    }
    return 0;
}

MessageResult MainWindow::onBackDay(const Message&) {
    ShiftDays(-1);
    redrawChart();
    return 0;
}

MessageResult MainWindow::onForwardDay(const Message&) {
    ShiftDays(1);
    redrawChart();
    return 0;
}

MessageResult MainWindow::onForwardBlock(const Message&) {
    if (chart_) {
        ShiftDays(chart_->days() / 4);
        redrawChart();
    }
    return 0;
}

MessageResult MainWindow::onToday(const Message&) {
    const CalendarDate today = Calendar::today();
    SetFirstDay(today);
    SetCurrentDay(today);
    redrawChart();
    return 0;
}

MessageResult MainWindow::onMoreDays(const Message&) {
    if (chart_ && chart_->days() < MaximumDays) {
        chart_->setDays(chart_->days() + 1);
        redrawChart();
    }
    return 0;
}

MessageResult MainWindow::onFewerDays(const Message&) {
    if (chart_ && chart_->days() > MinimumDays) {
        chart_->setDays(chart_->days() - 1);
        redrawChart();
    }
    return 0;
}

// Displayed persons.

void MainWindow::DisplayPerson(int position, const CalendarDate& birth, const QString& name) {
    if (!chart_)
        return;
    int count = chart_->personCount();
    if (count >= ChartSlots)
        return;
    int p = 1;
    if (position <= 0 || count == 0) {
        // Replace: the first window stays and will show the new person.
        for (int s = 2; s <= count; ++s)
            if (interpretations_[s])
                interpretations_[s]->send(WM_CLOSE);
        for (int s = 2; s <= count; ++s)
            chart_->setSlot(s, PersonSlot{});
        count = 1;
    } else {
        // Insert behind person n; n past the last one appends.
        p = std::min(position, count) + 1;
        ++count;
        // A window opened at start-up for a slot nobody filled would be
        // overwritten here and lost: close it like any other.
        if (interpretations_[count])
            interpretations_[count]->send(WM_CLOSE);
        for (int s = count; s > p; --s) {
            chart_->moveSlot(s - 1, s);
            interpretations_[s] = std::move(interpretations_[s - 1]);
        }
    }
    chart_->setPersonCount(count);

    PersonSlot person{PersonList::withoutSurroundingBlanks(name), birth};
    person.birth.year = Calendar::expandTwoDigitYear(birth.year);
    chart_->setSlot(p, person);
    chart_->computeSamples(p);

    ClearStatusLine();
    ChartVariables::shared().statusLinePerson.store(0);
    UpdateTitle();
    update();
    redrawChart();
    postRecomputeDisplayed();
}

MessageResult MainWindow::onRemovePerson(const Message&) {
    if (!chart_)
        return 0;
    const int count = chart_->personCount();
    int s = ChartVariables::shared().selectedPerson.load();
    if (count == 0 || s < 1 || s > count)
        return 0;
    // It saves its settings and is destroyed before the send returns.
    if (interpretations_[s])
        interpretations_[s]->send(WM_CLOSE);
    for (int t = s; t < count; ++t) {
        chart_->moveSlot(t + 1, t);
        interpretations_[t] = std::move(interpretations_[t + 1]);
    }
    chart_->setSlot(count, PersonSlot{});
    chart_->setPersonCount(count - 1);

    ClearStatusLine();
    ChartVariables::shared().statusLinePerson.store(0);
    update();
    redrawChart();
    if (count - 1 < s)
        --s;
    postRecompute(s);
    UpdateTitle();
    return 0;
}

// Floating windows.

MessageResult MainWindow::onLegend(const Message&) {
    // A legend that the window system closed is hidden but still here:
    // the command then shows it again rather than asking for two presses.
    const bool shown = legendShown();
    if (legend_) {
        legend_->closeLegend();
        destroyLegend();
    }
    if (!shown)
        createLegend();
    return 0;
}

MessageResult MainWindow::onInterpretation(const Message&) {
    const int count = personCount();
    if (count == 0)
        return 0;
    // The command never hides a window.
    for (int k = 1; k <= count; ++k) {
        if (!interpretations_[k]) {
            createInterpretation(k);
            postRecompute(k);
            break;
        }
    }
    return 0;
}

MessageResult MainWindow::onPersonInterpretation(const Message&) {
    const int s = ChartVariables::shared().selectedPerson.load();
    if (s < 1 || s > ChartSlots)
        return 0;
    if (!interpretations_[s])
        createInterpretation(s);
    postRecompute(s);
    interpretations_[s]->raiseAndActivate();
    return 0;
}

MessageResult MainWindow::onRecompute(const Message& message) {
    // The chart does the recomputing.
    postRecompute(static_cast<int>(message.param1));
    return 0;
}

MessageResult MainWindow::onValuesReady(const Message&) {
    const DayValuesHandOver& values = ChartVariables::shared().handOver;
    const int k = values.personIndex;
    if (k >= 1 && k <= ChartSlots && interpretations_[k])
        interpretations_[k]->update(values.heading, values.values[0], values.values[1],
                                    values.values[2], values.values[3]);
    ProcessState::instance().valueLock.release();
    stackLegend();
    followCriticalDays();
    return 0;
}

MessageResult MainWindow::onInterpretationClosed(const Message& message) {
    auto* closed = reinterpret_cast<InterpretationWindow*>(message.param1);
    {
        CriticalSection section;
        for (int k = 1; k <= ChartSlots; ++k)
            if (interpretations_[k].get() == closed)
                // It is still inside its own close handling, so it goes once that is over.
                interpretations_[k].release()->deleteLater();
    }
    return 0;
}

// Window messages.

MessageResult MainWindow::onActivate(const Message& message) {
    FrameWindow::dispatch(message);
    if ((message.param1 & 0xffff) != 1 || activating_)
        return 1;
    activating_ = true;
    // The interpretation windows belong to the frame and stay above it, so
    // they come to the front with it.
    for (int k = 1; k <= personCount(); ++k)
        if (interpretations_[k])
            interpretations_[k]->raise();
    // The legend stays directly above the frame that has come to the front.
    stackLegend();
    activating_ = false;
    return 1;
}

MessageResult MainWindow::onPaint(const Message& message) {
    if (!ProcessState::instance().modalDialogRunning)
        stackLegend();
    return FrameWindow::dispatch(message);
}

MessageResult MainWindow::onMinMaxFrame(const Message& message) {
    const bool minimize = message.param1 & SWP_MINIMIZE;
    const bool restore = message.param1 & SWP_RESTORE;
    if (minimize || restore) {
        auto apply = [minimize](FrameWindow* window) {
            if (minimize)
                window->minimizeFrame();
            else
                window->restoreFrame();
        };
        if (legend_)
            apply(legend_.get());
        for (int k = 1; k <= personCount(); ++k)
            if (interpretations_[k])
                apply(interpretations_[k].get());
    }
    return FrameWindow::dispatch(message);
}

MessageResult MainWindow::onMenuEnd(const Message& message) {
    // The chart's popup menu lives only for its own popup call, so there is
    // nothing left to destroy here.
    return FrameWindow::dispatch(message);
}
