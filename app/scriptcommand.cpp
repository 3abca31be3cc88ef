// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scriptcommand.h"

#include "app/application.h"
#include "app/commandline.h"
#include "chart/chartexport.h"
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
#include "platform/system/characters.h"
#include "platform/system/errorline.h"

#include <algorithm>
#include <charconv>

namespace {

using Action = CommandLineRequest::Action;

// The status run() gives for a request it refuses and for a file it cannot write; fail() returns
// it after putting one line on err.
constexpr int BadInput = 2;

// "1996-01-05", appended; a hundred years of rows go through here.
void appendIsoDate(std::string& text, DayNumber day) {
    // Built digit by digit, without a format call. For 1996 the divisions give 1, 19, 199 and
    // 1996, and % 10 keeps 1, 9, 9 and 6. A fifth year digit would be dropped, so the width stays
    // fixed at ten characters.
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
    // The length is passed because the array has twelve places: the last two are zero bytes and
    // must not reach the text.
    text.append(digits, 10);
}

void appendNumber(std::string& text, int value) {
    // An int of 32 bits needs at most 11 characters, sign included, so to_chars always has room
    // and its error code is not looked at.
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

std::string utf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The persons of the command line as chart slots; an error line when one cannot be shown.
std::optional<QString> slotsOf(const CommandLineRequest& request, std::vector<PersonSlot>& out) {
    // Read at most once, at the first person taken from the register; when every person comes with
    // a birth date on the command line, the register is not loaded at all.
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
            // A record that is found can still lack a usable date, and the rows are computed from
            // that date, so the whole request ends here rather than leaving this person out.
            if (!Calendar::isValidDate(record->birth))
                return QStringLiteral("\"%1\" has no valid date of birth in the register.")
                    .arg(person.name);
            slot.birth = record->birth;
        }
        // Cut only after the lookup, which needs the name as it was given. The shortened name is
        // what the output shows.
        slot.name = Characters::cut(slot.name, PersonList::MaximumNameLength);
        out.push_back(slot);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> ScriptCommand::targetProblem(const QString& path) {
    const AtomicFile::Result target = ChartExport::checkTarget(path);
    // Asked before ok, so that such a target gets the message that it is left alone and not the
    // general one.
    if (target.notRegular)
        return QStringLiteral("%1: %2; it is left as it is.").arg(path, target.reason);
    if (!target.ok)
        return QStringLiteral("%1: cannot write this file (%2).").arg(path, target.reason);
    return std::nullopt;
}

int ScriptCommand::fail(std::FILE* err, const QString& line) {
    ErrorLine::write(err, line);
    return BadInput;
}

// Needs the paths that Launcher::setPaths put into ProcessState. The profile is opened first
// because settings are read later: the language here, the stored chart in run(). After a problem,
// persons may already hold the slots before the failing one, so the caller must not use it.
std::optional<QString> ScriptCommand::prepare(const CommandLineRequest& request, bool withLanguage,
                                              std::vector<PersonSlot>& persons) {
    ProcessState& state = ProcessState::instance();
    state.profileStore.open(state.profilePath);
    if (const std::optional<QString> problem = slotsOf(request, persons))
        return problem;
    if (withLanguage) {
        // Month and weekday names, the page's and the events' texts.
        Application::loadLanguage(Application::countryLanguage(), request.language);
        // Comes after loadLanguage, which chooses the active module.
        state.catalogue.reloadTables();
    }
    return std::nullopt;
}

int ScriptCommand::run(const CommandLineRequest& request, std::FILE* out, std::FILE* err) {
    // Checked before the profile or register is read, so an unusable path fails without any
    // computing. The write itself can still fail later and has its own check.
    if (!request.outputPath.isEmpty())
        if (const std::optional<QString> problem = targetProblem(request.outputPath))
            return fail(err, *problem);

    // The events' texts; the values are English throughout.
    const bool calendar =
        request.action == Action::Critical && request.format == CommandLineRequest::Format::Ics;
    std::vector<PersonSlot> persons;
    if (const std::optional<QString> problem = prepare(request, calendar, persons))
        return fail(err, *problem);
    ProcessState& state = ProcessState::instance();

    // The same days and persons as the chart at start, unless given.
    if (request.persons.empty())
        persons = StoredChart::persons(state.settings);
    // The limits are applied here only to the stored count; a count from the request passes
    // through unchanged.
    int days = request.days.value_or(
        std::clamp(StoredChart::days(state.settings), MinimumDays, MaximumDays));
    const DayNumber today = Calendar::dayNumber(Calendar::today());
    DayNumber first =
        ChartRange::resolve(days, request.currentDay, request.firstDay, today).firstDay;
    // A last day overrides both the count and the start found above. The start is then the first
    // day, else the current day, else today. Both ends count, hence the + 1: day 100 to day 109
    // gives 10 days.
    if (request.lastDay) {
        first = request.firstDay.value_or(request.currentDay.value_or(today));
        days = *request.lastDay - first + 1;
    }

    // Every format but Tsv gets the comma; the calendar branch takes no separator.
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
    // The view points into text without copying it, so text must stay unchanged until the write
    // returns.
    const AtomicFile::Result written =
        AtomicFile::write(request.outputPath, QByteArrayView(text.data(), qsizetype(text.size())));
    if (!written.ok)
        return fail(err, QStringLiteral("%1: could not be written: %2.")
                             .arg(request.outputPath, written.reason));
    return 0;
}

// One row for each person on each day, with the days outermost: two persons over three days give
// the header and six rows, the persons alternating.
std::string ScriptCommand::values(const std::vector<PersonSlot>& persons, DayNumber first, int days,
                                  char separator) {
    std::vector<std::string> header{"date", "name"};
    for (CycleKind kind : allCycleKinds)
        header.emplace_back(cycleScriptName(kind));
    std::string text = DelimitedText::row(header, separator);
    // Each name is converted and made into a field once, not again for every day. The list runs
    // parallel to persons, so index k means the same person in both.
    std::vector<std::string> names;
    for (const PersonSlot& person : persons)
        names.push_back(DelimitedText::field(utf8(person.name), separator));
    // About 40 bytes a row.
    text.reserve(text.size() + static_cast<std::size_t>(days) * persons.size() * 40);
    // The end is exclusive: first 100 with 3 days covers 100, 101 and 102.
    for (DayNumber day = first; day < first + days; ++day) {
        for (std::size_t k = 0; k < persons.size(); ++k) {
            const PersonSlot& person = persons[k];
            appendIsoDate(text, day);
            text += separator;
            text += names[k];
            // Goes through the kinds in the same order as the header did; that alone keeps each
            // value under its title.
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

// One row for each critical cycle, not for each day: a day on which two of a person's cycles are
// critical gives two rows with the same date and name. Days without any give no row.
std::string ScriptCommand::criticalDays(const std::vector<PersonSlot>& persons, DayNumber first,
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
            // Slots count from 1, so slot 1 is names[0]. This holds only while births() hands over
            // the persons in their order with none left out.
            text += names[static_cast<std::size_t>(critical.slot - 1)];
            text += separator;
            text += cycleScriptName(kind);
            text += '\n';
        }
    }
    return text;
}
