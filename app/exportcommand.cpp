// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exportcommand.h"

#include "app/commandline.h"
#include "app/scriptcommand.h"
#include "chart/chartexport.h"
#include "chart/chartwindow.h"
#include "core/processstate.h"
#include "model/chartrange.h"
#include "platform/print/printinglibrary.h"

#include <optional>

namespace {

using Action = CommandLineRequest::Action;

// Why the export cannot go ahead, checked before anything is read or written.
std::optional<QString> exportProblem(const CommandLineRequest& request) {
    // The format follows from the file name's ending. writeChart() uses the result of the same
    // call without a test, so a path without a format must be stopped here.
    const ChartExport::Format* format = ChartExport::formatOf(request.exportPath);
    if (!format)
        return QStringLiteral("%1: the file name must end in %2.")
            .arg(request.exportPath, CommandLine::exportExtensions());
    ChartExport::Options options;
    // Only the layout is filled in, as the paper is looked at separately: a bad paper name stops
    // the export only if the chart goes on a page.
    options.layout = request.layout;
    if (ChartExport::layoutOf(*format, options) == ChartExport::Layout::Page &&
        !PrintingLibrary::paperSize(request.paper))
        return QStringLiteral("--paper: unknown paper \"%1\"; try A4, A3, A5, Letter or Legal.")
            .arg(request.paper);
    // The last check's answer is passed on as it is; no value means that the export can go ahead.
    return ScriptCommand::targetProblem(request.exportPath);
}

// The chart's picture on its widget, for --export.
int writeChart(const CommandLineRequest& request, const std::vector<PersonSlot>& persons,
               std::FILE* err) {
    ProcessState& state = ProcessState::instance();
    // The request says what to leave out, the display options what to show, so mono and the hidden
    // cycles are turned round here.
    state.displayOptions.inColor = !request.mono;
    state.displayOptions.showNames = request.names;
    state.displayOptions.safeColours = request.safeColours;
    for (CycleKind kind : allCycleKinds)
        state.displayOptions.setShows(kind, !request.hidden[cycleIndex(kind)]);

    // The chart reads the days and the displayed persons from the settings, as at start.
    ChartWindow chart(nullptr, nullptr, state.texts, state.settings);
    // Without --days the chart keeps the number of days it took from the settings.
    if (request.days)
        chart.setDays(*request.days);
    // Without persons on the command line the chart keeps those from the settings. Slots count
    // from 1, so persons[0] goes into slot 1.
    if (!request.persons.empty()) {
        chart.setPersonCount(static_cast<int>(persons.size()));
        for (std::size_t i = 0; i < persons.size(); ++i)
            chart.setSlot(static_cast<int>(i) + 1, persons[i]);
    }
    // Must follow setDays(), as the range is worked out from the chart's number of days.
    const ChartRange range = ChartRange::resolve(chart.days(), request.currentDay, request.firstDay,
                                                 Calendar::dayNumber(Calendar::today()));
    chart.setFirstDay(range.firstDay);
    chart.setCurrentDay(range.currentDay);
    // Comes after the persons, the days and the range are set, since the samples depend on them,
    // and before the picture is written.
    chart.computeAllSamples();
    chart.resize(request.width, request.height);
    ChartExport::Options options;
    options.layout = request.layout;
    options.paper = request.paper;
    // Left unset without --size, so that a page can take its paper's shape; the widget itself is
    // resized in either case.
    if (request.sizeGiven)
        options.size = QSize(request.width, request.height);
    const AtomicFile::Result written = ChartExport::write(
        chart, request.exportPath, *ChartExport::formatOf(request.exportPath), options);
    if (!written.ok)
        return ScriptCommand::fail(err, QStringLiteral("%1: the chart could not be written: %2.")
                                            .arg(request.exportPath, written.reason));
    return 0;
}

} // namespace

// Bad targets are refused first, then prepare() fills the persons, and only then is the chart
// written, so a failed check leaves no picture behind.
int ExportCommand::run(const CommandLineRequest& request, std::FILE* out, std::FILE* err) {
    if (request.action != Action::Export)
        return ScriptCommand::run(request, out, err);
    if (const std::optional<QString> problem = exportProblem(request))
        return ScriptCommand::fail(err, *problem);
    if (!request.outputPath.isEmpty())
        if (const std::optional<QString> problem = ScriptCommand::targetProblem(request.outputPath))
            return ScriptCommand::fail(err, *problem);
    std::vector<PersonSlot> persons;
    if (const std::optional<QString> problem = ScriptCommand::prepare(request, true, persons))
        return ScriptCommand::fail(err, *problem);
    return writeChart(request, persons, err);
}
