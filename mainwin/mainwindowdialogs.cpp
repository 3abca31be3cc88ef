// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartvariables.h"
#include "chart/chartwindow.h"
#include "core/interfacelanguage.h"
#include "core/modaldialogscope.h"
#include "core/processstate.h"
#include "mainwin/commandtable.h"
#include "mainwin/mainwindow.h"
#include "panels/criticaldayswindow.h"
#include "panels/languagedialog.h"
#include "panels/legendwindow.h"
#include "panels/pairchoicedialog.h"
#include "panels/pairmatching.h"
#include "panels/pairresultdialog.h"
#include "panels/viewdialog.h"
#include "people/peopledialog.h"
#include "platform/window/clientwindow.h"

void MainWindow::runPeopleDialog(int command) {
    ChartWindow* chartWindow = chart();
    const int count = chartWindow ? chartWindow->personCount() : 0;
    ChartVariables& variables = ChartVariables::shared();
    // DisplayPerson would also turn the person away once every slot is taken, so the dialog does
    // not even open.
    if (command == CMD_ADD_PERSON && count >= ChartSlots)
        return;
    // Drops a selection left by an earlier command, which the host would otherwise pass on to the
    // dialog.
    if (command == CMD_PEOPLE)
        variables.selectedPerson = 0;

    PeopleDialogHost host;
    // Slot 1 is read only when somebody is displayed; otherwise the host keeps its default name
    // and date.
    if (chartWindow && count > 0) {
        const PersonSlot& first = chartWindow->slot(1);
        host.firstName = first.name;
        host.firstDate = first.birth;
    }
    host.displayedCount = count;
    host.selectedPerson = variables.selectedPerson;
    host.displayPerson = [this](int position, const CalendarDate& birth, const QString& name) {
        DisplayPerson(position, birth, name);
    };

    int result = 0;
    {
        // The inner block ends the dialog and its scope before the chart is refreshed; only the
        // result outlives it.
        ModalDialogScope scope;
        PeopleDialog dialog(ProcessState::instance().texts, persons(), std::move(host), this);
        dialog.setChecked(PeopleDialog::AddToDisplayBox, command == CMD_ADD_PERSON);
        result = dialog.run();
    }
    // A person shown through the host callback needs nothing from the lines below, since
    // DisplayPerson does its own redraw, recompute and title.
    if (result != DID_OK)
        return;
    ClearStatusLine();
    // onAddPerson reads this number when it comes from the keyboard; 0 keeps it from inserting
    // behind a person who is no longer named there.
    variables.statusLinePerson = 0;
    redrawChart();
    postRecomputeDisplayed();
    if (command == CMD_ADD_PERSON)
        UpdateTitle();
}

void MainWindow::runViewDialog() {
    ChartWindow* chartWindow = chart();
    if (!chartWindow)
        return;
    ViewDialogHost host;
    // The dialog works on the program's own display options through this pointer, not on a copy.
    host.options = &ProcessState::instance().displayOptions;
    host.days = [chartWindow] { return chartWindow->days(); };
    host.setDays = [chartWindow](int days) { chartWindow->setDays(days); };
    host.setFirstDay = [this](const CalendarDate& date) { SetFirstDay(date); };
    host.setCurrentDay = [this](const CalendarDate& date) { SetCurrentDay(date); };
    host.setChartBackground = [chartWindow](ColorIndex color) {
        chartWindow->setBackgroundColor(color);
    };
    host.repaintChart = [this] { redrawChart(); };

    int result = 0;
    {
        ModalDialogScope scope;
        ViewDialog dialog(ProcessState::instance().texts, std::move(host), this);
        result = dialog.run();
    }
    if (result != DID_OK)
        return;
    // The legend may be closed. Its colour comes from the display mode now in force, so this has
    // to wait until the dialog has ended.
    if (LegendWindow* legendWindow = legend()) {
        legendWindow->setBackgroundColor(modeBackgroundColor());
        if (ClientWindow* client = legendWindow->client())
            client->invalidateAll();
    }
    redrawChart();
}

void MainWindow::runPairMatching() {
    // Unlike in the other dialogs, one scope spans both boxes, so it does not lapse between the
    // choice and the result.
    ModalDialogScope scope;
    PairMatching& matching = PairMatching::shared();
    int result = 0;
    {
        // The choice dialog is destroyed before the result opens; what the two share travels in
        // the matching object.
        PairChoiceDialog choice(ProcessState::instance().texts, persons(), matching, this);
        result = choice.run();
    }
    if (result == DID_OK) {
        PairResultDialog dialog(ProcessState::instance().texts, matching, this);
        dialog.run();
    }
}

void MainWindow::runLanguageDialog() {
    ProcessState& state = ProcessState::instance();
    ChartWindow* chartWindow = chart();
    LanguageDialogHost host;
    host.displayedCount = chartWindow ? chartWindow->personCount() : 0;
    host.recompute = [this](int slot) { postRecompute(slot); };
    host.repaintChart = [this] { redrawChart(); };

    int result = 0;
    {
        ModalDialogScope scope;
        LanguageDialog dialog(state.catalogue, std::move(host), this);
        result = dialog.run();
    }
    if (result != DID_OK)
        return;
    // The new language must be in force first, because the tooltips and the rebuilt legend take
    // their texts from it.
    InterfaceLanguage::apply(state.catalogue);
    applyLanguageTexts();
    // The legend is built anew, while the critical days' window is kept and relabelled, even when
    // it is hidden.
    recreateLegend();
    if (criticalDays_)
        criticalDays_->applyLanguage();
}
