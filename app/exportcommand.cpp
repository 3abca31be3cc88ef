// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/exportcommand.h"

#include "app/application.h"
#include "app/commandline.h"
#include "chart/chartexport.h"
#include "chart/chartwindow.h"
#include "chart/criticaldaycalendar.h"
#include "core/processstate.h"
#include "core/stringcatalogue.h"
#include "core/textsource.h"
#include "model/chartrange.h"
#include "model/criticaldaylist.h"
#include "model/delimitedtext.h"
#include "model/sampletable.h"
#include "people/personlist.h"
#include "platform/files/profilestore.h"
#include "platform/print/printinglibrary.h"
#include "platform/system/characters.h"
#include "platform/system/errorline.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>
#include <optional>

namespace {

using Action = CommandLineRequest::Action;

constexpr int BadInput = 2;

// "1996-01-05", appended; a hundred years of rows go through here.
void appendIsoDate(std::string& text, DayNumber day) {
    const CalendarDate date = Calendar::date(day);
    char digits[12] = {char('0' + date.year / 1000 % 10),
                       char('0' + date.year / 100 % 10),
                       char('0' + date.year / 10 % 10),
                       char('0' + date.year % 10),
                       '-',
                       char('0' + date.month / 10),
                       char('0' + date.month % 10),
                       '-',
                       char('0' + date.day / 10),
                       char('0' + date.day % 10)};
    text.append(digits, 10);
}

void appendNumber(std::string& text, int value) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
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

// Why a file cannot be written there, in the words of the export.
std::optional<QString> targetProblem(const QString& path) {
    const AtomicFile::Result target = ChartExport::checkTarget(path);
    if (target.notRegular)
        return QStringLiteral("%1: %2; it is left as it is.").arg(path, target.reason);
    if (!target.ok)
        return QStringLiteral("%1: cannot write this file (%2).").arg(path, target.reason);
    return std::nullopt;
}

// Why the export cannot go ahead, checked before anything is read or written.
std::optional<QString> exportProblem(const CommandLineRequest& request) {
    const ChartExport::Format* format = ChartExport::formatOf(request.exportPath);
    if (!format)
        return QStringLiteral("%1: the file name must end in %2.")
            .arg(request.exportPath, CommandLine::exportExtensions());
    ChartExport::Options options;
    options.layout = request.layout;
    if (ChartExport::layoutOf(*format, options) == ChartExport::Layout::Page &&
        !PrintingLibrary::paperSize(request.paper))
        return QStringLiteral("--paper: unknown paper \"%1\"; try A4, A3, A5, Letter or Legal.")
            .arg(request.paper);
    return targetProblem(request.exportPath);
}

int fail(std::FILE* err, const QString& line) {
    ErrorLine::write(err, line);
    return BadInput;
}

// The chart's picture on its widget, for --export.
int writeChart(const CommandLineRequest& request, const std::vector<PersonSlot>& persons,
               std::FILE* err) {
    ProcessState& state = ProcessState::instance();
    state.displayOptions.inColor = !request.mono;
    state.displayOptions.showNames = request.names;
    state.displayOptions.safeColours = request.safeColours;
    for (CycleKind kind : allCycleKinds)
        state.displayOptions.setShows(kind, !request.hidden[cycleIndex(kind)]);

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
    chart.resize(request.width, request.height);
    ChartExport::Options options;
    options.layout = request.layout;
    options.paper = request.paper;
    if (request.sizeGiven)
        options.size = QSize(request.width, request.height);
    const AtomicFile::Result written = ChartExport::write(
        chart, request.exportPath, *ChartExport::formatOf(request.exportPath), options);
    if (!written.ok)
        return fail(err, QStringLiteral("%1: the chart could not be written: %2.")
                             .arg(request.exportPath, written.reason));
    return 0;
}

} // namespace

bool ExportCommand::drawsChart(const CommandLineRequest& request) {
    return request.action == Action::Export;
}

int ExportCommand::run(const CommandLineRequest& request, std::FILE* out, std::FILE* err) {
    if (request.action == Action::Export)
        if (const std::optional<QString> problem = exportProblem(request))
            return fail(err, *problem);
    if (!request.outputPath.isEmpty())
        if (const std::optional<QString> problem = targetProblem(request.outputPath))
            return fail(err, *problem);

    ProcessState& state = ProcessState::instance();
    state.profileStore.open(state.profilePath);
    std::vector<PersonSlot> persons;
    if (const std::optional<QString> problem = slotsOf(request, persons))
        return fail(err, *problem);

    const bool calendar =
        request.action == Action::Critical && request.format == CommandLineRequest::Format::Ics;
    if (request.action == Action::Export || calendar) {
        // Month and weekday names, the page's and the events' texts; the values are English
        // throughout.
        Application::loadLanguage(Application::countryLanguage(), request.language);
        state.catalogue.reloadTables();
    }
    if (request.action == Action::Export)
        return writeChart(request, persons, err);

    // The same days and persons as the chart at start, unless given.
    if (request.persons.empty())
        persons = StoredChart::persons(state.settings);
    int days = request.days.value_or(
        std::clamp(StoredChart::days(state.settings), MinimumDays, MaximumDays));
    const DayNumber today = Calendar::dayNumber(Calendar::today());
    DayNumber first =
        ChartRange::resolve(days, request.currentDay, request.firstDay, today).firstDay;
    if (request.lastDay) {
        first = request.firstDay.value_or(request.currentDay.value_or(today));
        days = *request.lastDay - first + 1;
    }

    const char separator = request.format == CommandLineRequest::Format::Tsv ? DelimitedText::Tab
                                                                             : DelimitedText::Comma;
    std::string text;
    if (request.action == Action::Values)
        text = values(persons, first, days, separator);
    else if (calendar)
        text = CriticalDayCalendar::write(
            state.texts, persons,
            CriticalDayList::find(CriticalDayCalendar::births(persons), first, days));
    else
        text = criticalDays(persons, first, days, separator);

    if (request.outputPath.isEmpty()) {
        std::fwrite(text.data(), 1, text.size(), out);
        return 0;
    }
    const AtomicFile::Result written =
        AtomicFile::write(request.outputPath, QByteArrayView(text.data(), qsizetype(text.size())));
    if (!written.ok)
        return fail(err, QStringLiteral("%1: could not be written: %2.")
                             .arg(request.outputPath, written.reason));
    return 0;
}

std::string ExportCommand::values(const std::vector<PersonSlot>& persons, DayNumber first, int days,
                                  char separator) {
    std::vector<std::string> header{"date", "name"};
    for (CycleKind kind : allCycleKinds)
        header.emplace_back(cycleScriptName(kind));
    std::string text = DelimitedText::row(header, separator);
    std::vector<std::string> names;
    for (const PersonSlot& person : persons)
        names.push_back(DelimitedText::field(utf8(person.name), separator));
    // About 40 bytes a row.
    text.reserve(text.size() + static_cast<std::size_t>(days) * persons.size() * 40);
    for (DayNumber day = first; day < first + days; ++day) {
        for (std::size_t k = 0; k < persons.size(); ++k) {
            const PersonSlot& person = persons[k];
            appendIsoDate(text, day);
            text += separator;
            text += names[k];
            for (CycleKind kind : allCycleKinds) {
                text += separator;
                // A slot without a birth year has no curves and hands over zeros.
                appendNumber(text, person.birth.year > 0
                                       ? SampleTable::dayPercent(kind, day,
                                                                 Calendar::dayNumber(person.birth))
                                       : 0);
            }
            text += '\n';
        }
    }
    return text;
}

std::string ExportCommand::criticalDays(const std::vector<PersonSlot>& persons, DayNumber first,
                                        int days, char separator) {
    std::string text = DelimitedText::row({"date", "name", "cycle"}, separator);
    std::vector<std::string> names;
    for (const PersonSlot& person : persons)
        names.push_back(DelimitedText::field(utf8(person.name), separator));
    for (const CriticalDay& critical :
         CriticalDayList::find(CriticalDayCalendar::births(persons), first, days)) {
        for (CycleKind kind : allCycleKinds) {
            if (!critical.cycles[static_cast<std::size_t>(cycleIndex(kind))])
                continue;
            appendIsoDate(text, critical.day);
            text += separator;
            text += names[static_cast<std::size_t>(critical.slot - 1)];
            text += separator;
            text += cycleScriptName(kind);
            text += '\n';
        }
    }
    return text;
}
