// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: whatever the arguments are (the input holds them apart
// by NUL bytes, as argv does), a parse gives the same request every time,
// every value of an accepted request lies within its range, and an error
// is one line.
#include "app/commandline.h"
#include "core/languagetable.h"
#include "fuzzcheck.h"
#include "people/registertext.h"
#include "platform/system/errorline.h"

namespace {

bool isRangeDay(DayNumber day) {
    const CalendarDate date = Calendar::date(day);
    return day >= Calendar::dayNumber({1, 1, 1900}) && !date.isEmpty() &&
           Calendar::dayNumber(date) == day && Calendar::isValidDate(date);
}

void checkRanges(const CommandLineRequest& request) {
    using Action = CommandLineRequest::Action;
    if (request.action == Action::Error) {
        check(!request.error.isEmpty(), "an error without a text");
        check(ErrorLine::escaped(request.error) == request.error &&
                  !RegisterText::holdsControlCharacter(request.error),
              "an error that is not one line");
        return;
    }
    check(request.error.isEmpty(), "an accepted request with an error");
    const bool chart = request.action == Action::Export || request.action == Action::Values ||
                       request.action == Action::Critical;
    if (!chart) {
        check(request.persons.empty() && !request.days && !request.currentDay &&
                  !request.firstDay && !request.language && !request.mono,
              "chart options without a command");
        return;
    }
    check(request.action != Action::Export || !request.exportPath.isEmpty(),
          "an export without a file");
    check(request.width >= 1 && request.width <= CommandLine::MaximumImageSide &&
              request.height >= 1 && request.height <= CommandLine::MaximumImageSide,
          "an image size out of range");
    check(static_cast<int>(request.persons.size()) <= ChartSlots, "too many persons");
    for (const PersonArgument& person : request.persons) {
        check(!person.name.isEmpty(), "a person without a name");
        if (person.fromRegister)
            continue;
        check(!RegisterText::holdsControlCharacter(person.name),
              "a control character in a person's name");
        check(person.birth.year <= 32767 && Calendar::isValidDate(person.birth),
              "a person's date of birth is not valid");
    }
    // Scripts may ask for a hundred years, a picture for what the window shows.
    const bool forScripts = request.action != Action::Export;
    const int maximumDays = forScripts ? MaximumScriptDays : MaximumDays;
    check(!request.days || (*request.days >= MinimumDays && *request.days <= maximumDays),
          "a number of days out of range");
    check(!request.currentDay || isRangeDay(*request.currentDay), "a current day out of range");
    check(!request.firstDay || isRangeDay(*request.firstDay), "a first day out of range");
    check(!request.lastDay || (forScripts && !request.days), "--to where it does not belong");
    check(!request.lastDay || !request.firstDay ||
              (*request.lastDay >= *request.firstDay &&
               *request.lastDay - *request.firstDay + 1 <= MaximumScriptDays),
          "a last day out of range");
    check(!request.language || LanguageTable::isValidIndex(*request.language),
          "a language out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("cyclarin")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!bytes.isEmpty())
        for (const QByteArray& argument : bytes.split('\0'))
            arguments << QString::fromLocal8Bit(argument);

    // One parser for every input, as a long run would reuse it, and a new one.
    static CommandLine reused;
    const CommandLineRequest first = reused.parse(arguments);
    checkRanges(first);
    check(reused.parse(arguments) == first, "a second parse gave another request");
    check(CommandLine().parse(arguments) == first, "a new parser gave another request");
    return 0;
}
