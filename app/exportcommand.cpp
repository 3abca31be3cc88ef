// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exportcommand.h"

#include "app/application.h"
#include "app/commandline.h"
#include "chart/chartexport.h"
#include "chart/chartwindow.h"
#include "core/processstate.h"
#include "core/stringcatalogue.h"
#include "core/textsource.h"
#include "model/chartrange.h"
#include "model/criticaldays.h"
#include "model/delimitedtext.h"
#include "people/personlist.h"
#include "platform/files/profilestore.h"
#include "platform/print/printinglibrary.h"
#include "platform/system/characters.h"
#include "platform/system/errorline.h"

#include <QFileInfo>
#include <optional>

namespace {

using Action = CommandLineRequest::Action;

constexpr int BadInput = 2;

std::string isoDate(DayNumber day) {
    const CalendarDate date = Calendar::date(day);
    char text[24];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{date.year}, unsigned{date.month},
                  unsigned{date.day});
    return text;
}

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The persons of the command line as chart slots; an error line when one cannot be shown.
std::optional<QString> slotsOf(const CommandLineRequest& request, std::vector<PersonSlot>& out) {
    PersonList personRegister;
    bool loaded = false;
    for (const PersonArgument& person : request.persons) {
        PersonSlot slot{person.name, person.birth};
        if (person.fromRegister) {
            if (!loaded) {
                personRegister.load(ProcessState::instance().dataFilePath);
                loaded = true;
            }
            const PersonRecord* record = personRegister.find(person.name);
            if (!record)
                return QStringLiteral("\"%1\" is not in the register.").arg(person.name);
            if (!Calendar::isValidDate(record->birth))
                return QStringLiteral("\"%1\" has no valid date of birth in the register.")
                    .arg(person.name);
            slot.birth = record->birth;
        }
        slot.name = Characters::cut(slot.name, PersonList::MaximumNameLength);
        out.push_back(slot);
    }
    return std::nullopt;
}

// Why the export cannot go ahead, checked before anything is read or written.
std::optional<QString> exportProblem(const CommandLineRequest& request) {
    const ChartExport::Format* format = ChartExport::formatOf(request.exportPath);
    if (!format)
        return QStringLiteral("%1: the file name must end in %2.")
            .arg(request.exportPath, CommandLine::exportExtensions());
    if (format->paged && !PrintingLibrary::paperSize(request.paper))
        return QStringLiteral("--paper: unknown paper \"%1\"; try A4, A3, A5, Letter or Legal.")
            .arg(request.paper);
    const AtomicFile::Result target = ChartExport::checkTarget(request.exportPath);
    if (target.notRegular)
        return QStringLiteral("%1: %2; it is left as it is.")
            .arg(request.exportPath, target.reason);
    if (!target.ok)
        return QStringLiteral("%1: cannot write this file (%2).")
            .arg(request.exportPath, target.reason);
    return std::nullopt;
}

int fail(std::FILE* err, const QString& line) {
    ErrorLine::write(err, line);
    return BadInput;
}

} // namespace

int ExportCommand::run(const CommandLineRequest& request, std::FILE* out, std::FILE* err) {
    if (request.action == Action::Export)
        if (const std::optional<QString> problem = exportProblem(request))
            return fail(err, *problem);

    ProcessState& state = ProcessState::instance();
    state.profileStore.open(state.profilePath);
    std::vector<PersonSlot> persons;
    if (const std::optional<QString> problem = slotsOf(request, persons))
        return fail(err, *problem);

    if (request.action == Action::Export) {
        // Month and weekday names and the page's texts; the values are English throughout.
        Application::loadLanguage(Application::countryLanguage(), request.language);
        state.catalogue.reloadTables();
        state.displayOptions.inColor = !request.mono;
        for (CycleKind kind : allCycleKinds)
            state.displayOptions.setShows(kind, !request.hidden[cycleIndex(kind)]);
    }

    // The chart reads the days and the displayed persons from the settings, as at start.
    ChartWindow chart(nullptr, nullptr, state.texts, state.settings);
    if (request.days)
        chart.setDays(*request.days);
    if (!request.persons.empty()) {
        chart.setPersonCount(static_cast<int>(persons.size()));
        for (std::size_t i = 0; i < persons.size(); ++i)
            chart.setSlot(static_cast<int>(i) + 1, persons[i]);
    }
    const ChartRange range = ChartRange::resolve(chart.days(), request.currentDay, request.firstDay,
                                                 Calendar::dayNumber(Calendar::today()));
    chart.setFirstDay(range.firstDay);
    chart.setCurrentDay(range.currentDay);
    chart.computeAllSamples();

    const char separator = request.format == CommandLineRequest::Format::Tsv ? DelimitedText::Tab
                                                                             : DelimitedText::Comma;
    switch (request.action) {
    case Action::Export: {
        chart.resize(request.width, request.height);
        const AtomicFile::Result written = ChartExport::write(
            chart, request.exportPath, *ChartExport::formatOf(request.exportPath), request.paper);
        if (!written.ok)
            return fail(err, QStringLiteral("%1: the chart could not be written: %2.")
                                 .arg(request.exportPath, written.reason));
        return 0;
    }
    case Action::Values: {
        const std::string text = values(chart, separator);
        std::fwrite(text.data(), 1, text.size(), out);
        return 0;
    }
    case Action::Critical: {
        const std::string text = criticalDays(chart, separator);
        std::fwrite(text.data(), 1, text.size(), out);
        return 0;
    }
    default:
        return BadInput;
    }
}

std::string ExportCommand::values(const ChartWindow& chart, char separator) {
    std::vector<std::string> header{"date", "name"};
    for (CycleKind kind : allCycleKinds)
        header.emplace_back(cycleScriptName(kind));
    std::string text = DelimitedText::row(header, separator);
    for (DayNumber day = chart.firstDay(); day < chart.firstDay() + chart.days(); ++day) {
        for (int k = 1; k <= chart.personCount(); ++k) {
            const PersonSlot& person = chart.slot(k);
            std::vector<std::string> row{isoDate(day), utf8(person.name)};
            for (CycleKind kind : allCycleKinds) {
                // A slot without a birth year has no curves and hands over zeros.
                const int value =
                    person.birth.year > 0
                        ? chart.samples().dayValuePercent(kind, k, chart.firstDay(), day)
                        : 0;
                row.push_back(std::to_string(value));
            }
            text += DelimitedText::row(row, separator);
        }
    }
    return text;
}

std::string ExportCommand::criticalDays(const ChartWindow& chart, char separator) {
    std::string text = DelimitedText::row({"date", "name", "cycle"}, separator);
    for (DayNumber day = chart.firstDay(); day < chart.firstDay() + chart.days(); ++day) {
        for (int k = 1; k <= chart.personCount(); ++k) {
            const PersonSlot& person = chart.slot(k);
            if (person.birth.year == 0)
                continue;
            for (CycleKind kind : allCycleKinds)
                if (CriticalDays::isCritical(kind, day, chart.birthDayNumber(k)))
                    text += DelimitedText::row(
                        {isoDate(day), utf8(person.name), cycleScriptName(kind)}, separator);
        }
    }
    return text;
}
