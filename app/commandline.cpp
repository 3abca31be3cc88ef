// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "core/languagetable.h"
#include "core/version.h"
#include "model/cycles.h"
#include "people/registerfile.h"
#include "people/registertext.h"
#include "platform/system/errorline.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Turns the program's arguments into a CommandLineRequest whose values have been checked as far as
// the arguments alone allow. The constructor registers the program's options and the toolkit's
// with one Qt parser, under the names below. parse() runs that parser, answers help, version,
// stray arguments and wrongly joined toolkit values in that order, and only then lets interpret()
// read the option values, because those come from the state the parser keeps. The first problem
// found ends the work and leaves Action::Error with a text; fields filled before it keep their
// values, so a caller must look at the action first.
const QString Export = QStringLiteral("export");
const QString Values = QStringLiteral("values");
const QString Critical = QStringLiteral("critical");
const QString Person = QStringLiteral("person");
const QString PersonName = QStringLiteral("person-name");
const QString Days = QStringLiteral("days");
const QString Current = QStringLiteral("current");
const QString From = QStringLiteral("from");
const QString Size = QStringLiteral("size");
const QString Paper = QStringLiteral("paper");
const QString Mono = QStringLiteral("mono");
const QString Names = QStringLiteral("names");
const QString Layout = QStringLiteral("layout");
const QString Palette = QStringLiteral("palette");
const QString Hide = QStringLiteral("hide");
const QString Language = QStringLiteral("language");
const QString Format = QStringLiteral("format");
const QString Output = QStringLiteral("output");
const QString To = QStringLiteral("to");

// The options that only make sense with one of the commands.
const QStringList ChartOptions = {Person, PersonName, Days,   Current, From,    To,
                                  Size,   Paper,      Layout, Mono,    Palette, Names,
                                  Hide,   Language,   Format, Output};

// The toolkit's own options for the window, which QApplication takes from
// the arguments. Qt takes a value after "=" only for -style and -stylesheet.
struct ToolkitOption {
    // Without its dash: the name is registered and compared in this form, and helpText() puts the
    // dash in front.
    const char* name;
    const char* value; // nullptr for a flag
    const char* description;
    // Rows that leave this out get false, and joinedToolkitValue() then refuses "-name=value" for
    // them if they take a value.
    bool joinedValue = false;
};
// The table serves the constructor, helpText() and joinedToolkitValue(), so a new row reaches the
// parser, the help and the check together.
const ToolkitOption ToolkitOptions[] = {
    {"platform", "name", "Window system: xcb, wayland or offscreen."},
    {"platformpluginpath", "path", "Where to look for window system plugins."},
    {"platformtheme", "name", "The platform theme plugin."},
    {"plugin", "name", "An input plugin to load, e.g. evdevtouch."},
    {"display", "display", "The X server, e.g. :0."},
    {"qwindowgeometry", "geometry", "The main window's size, e.g. 800x600."},
    {"geometry", "geometry", "The same, under X11."},
    {"qwindowtitle", "title", "The main window's title."},
    {"qwindowicon", "file", "The windows' icon."},
    {"style", "style", "Widget style: Fusion or Windows.", true},
    {"stylesheet", "file", "A Qt style sheet.", true},
    {"reverse", nullptr, "Lay the windows out right to left."},
    {"session", "id", "The session id given by a session manager."},
    {"widgetcount", nullptr, "At the end, print how many widgets are left."},
    {"nograb", nullptr, "Never grab the pointer or the keyboard (X11)."},
    {"dograb", nullptr, "Grab even under a debugger (X11)."},
};

// Expects the bare name, without dashes or "=value", and compares it exactly, case included. The
// pointer leads into the constant table, so it stays valid; a name that is not the toolkit's gives
// nullptr.
const ToolkitOption* toolkitOption(QStringView name) {
    for (const ToolkitOption& option : ToolkitOptions)
        if (name == QLatin1String(option.name))
            return &option;
    return nullptr;
}

// "a, b or c".
QString alternatives(const QStringList& items) {
    // One item stands alone and an empty list gives an empty text; this also keeps last() below
    // away from an empty list.
    if (items.size() < 2)
        return items.join(QString());
    // For en, de and nl the first two are joined to "en, de", then " or " and "nl" follow.
    return items.first(items.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           items.last();
}

// "en, de, nl, es or ca": the codes of the language table.
QString languageCodes() {
    QStringList codes;
    // Built from the table at each call, so the help and the error for --language name the same
    // codes that the table holds.
    for (int index = 0; index < LanguageTable::Count; ++index)
        codes << LanguageTable::code(index);
    return alternatives(codes);
}

// A sign, a decimal point, a leading blank or an empty text gives nothing. The limit of nine
// digits keeps toInt() from overflowing: the largest value is 999999999. Leading zeros are
// allowed, so "007" is 7.
std::optional<int> strictNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

// A value repeated in an error, on the error's one line.
QString quoted(const QString& text) {
    return u'"' + ErrorLine::escaped(text) + u'"';
}

// Pads with zeros to the form that parseIsoDate() reads: 5 January 1996 becomes "1996-01-05".
QString isoText(DayNumber day) {
    const CalendarDate date = Calendar::date(day);
    return QStringLiteral("%1-%2-%3")
        .arg(date.year, 4, 10, QLatin1Char('0'))
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

// For errors about the shape of the command line, where the help is the answer. The errors of
// interpret() name the accepted values themselves and go without this hint.
QString usageError(const QString& text) {
    return text + QStringLiteral(" (see cyclarin --help)");
}

} // namespace

CommandLine::CommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Cyclarin draws biorhythm charts. Without a command it opens its window;\n"
                       "--export, --values and --critical work without a display."));
    // Makes "-style" one option named style instead of the letters s, t, y, l and e; the toolkit's
    // options are written with a single dash.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Registers help-all along with help; parse() asks for both names.
    parser_.addHelpOption();
    parser_.addVersionOption();
    // An entry with a third text takes a value, and that text is the value's name in the help; an
    // entry without one is a flag.
    QList<QCommandLineOption> options = {
        {Export, QStringLiteral("Write the chart to a %1 file.").arg(exportExtensions()),
         QStringLiteral("file")},
        {Values, QStringLiteral("Print the day values in percent.")},
        {Critical, QStringLiteral("Print the critical days.")},
        {Person, QStringLiteral("Show a person; up to nine times."),
         QStringLiteral("name;day;month;year")},
        {PersonName, QStringLiteral("Show a person of the register."), QStringLiteral("name")},
        {Days,
         QStringLiteral("Number of days, %1 to %2 (scripts: %3).")
             .arg(MinimumDays)
             .arg(MaximumDays)
             .arg(MaximumScriptDays),
         QStringLiteral("n")},
        {Current, QStringLiteral("The current day (default today)."), QStringLiteral("yyyy-mm-dd")},
        {From, QStringLiteral("The first day shown."), QStringLiteral("yyyy-mm-dd")},
        {To, QStringLiteral("The last day, for --values and --critical."),
         QStringLiteral("yyyy-mm-dd")},
        {Size, QStringLiteral("Image size (default 640x480)."), QStringLiteral("WxH")},
        {Paper, QStringLiteral("Paper of the page (default A4)."), QStringLiteral("name")},
        {Layout, QStringLiteral("screen or page (default page for PDF)."),
         QStringLiteral("layout")},
        {Mono, QStringLiteral("Black and white, cycles by line type.")},
        {Palette, QStringLiteral("standard or safe (colour-blind safe) colours."),
         QStringLiteral("colours")},
        {Names, QStringLiteral("Each band's name on the band.")},
        {Hide, QStringLiteral("Hide cycles, e.g. physical,intuitional."), QStringLiteral("cycles")},
        {Language, QStringLiteral("Texts in %1.").arg(languageCodes()), QStringLiteral("code")},
        {Format, QStringLiteral("csv (default), tsv; ics with --critical."),
         QStringLiteral("format")},
        {Output, QStringLiteral("A file for --values or --critical."), QStringLiteral("file")},
    };
    for (const ToolkitOption& toolkit : ToolkitOptions) {
        // An empty value name makes the option a flag, so rows with nullptr register without a
        // value.
        QCommandLineOption option(QLatin1String(toolkit.name), QLatin1String(toolkit.description),
                                  toolkit.value ? QLatin1String(toolkit.value) : QLatin1String());
        // Listed by --help-all, after the program's own.
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        options << option;
    }
    for (const QCommandLineOption& option : options) {
        // Collects every name of each option that takes a value, the program's and the toolkit's
        // alike. joinedToolkitValue() needs them to know which arguments use up the one after
        // them.
        if (!option.valueName().isEmpty())
            valueOptions_ << option.names();
        parser_.addOption(option);
    }
}

QString CommandLine::exportExtensions() {
    QStringList extensions;
    // The extensions are stored without their dot, which is added here for the help and for the
    // error about a file name.
    for (const char* extension : ChartExport::Extensions)
        extensions << u'.' + QLatin1String(extension);
    return alternatives(extensions);
}

// The parser's own text leaves the toolkit options out because the constructor marked them as
// hidden; they are listed from the table only on request.
QString CommandLine::helpText(bool withToolkitOptions) const {
    QString text = parser_.helpText();
    if (!withToolkitOptions)
        return text;
    text += QStringLiteral("\nToolkit options, for the window (Qt's own):\n");
    for (const ToolkitOption& option : ToolkitOptions) {
        QString name = u'-' + QLatin1String(option.name);
        if (option.value)
            name += QStringLiteral(" <%1>").arg(QLatin1String(option.value));
        // Names are padded to HelpNameWidth but not cut. "-platform <name>" has 16 characters and
        // gets 14 blanks, then the two of the pattern, so the descriptions line up as long as no
        // name is wider than 30.
        text += QStringLiteral("  %1  %2\n")
                    .arg(name.leftJustified(HelpNameWidth), QLatin1String(option.description));
    }
    return text;
}

QString CommandLine::versionText() {
    return QStringLiteral("Cyclarin ") + QLatin1String(Version::text);
}

std::optional<CalendarDate> CommandLine::parseIsoDate(const QString& text) {
    // The widths are fixed, so "1996-1-5" does not match. The pattern settles only the shape;
    // whether the day exists is left to the calendar below.
    static const QRegularExpression iso(QStringLiteral("^([0-9]{4})-([0-9]{2})-([0-9]{2})$"));
    const QRegularExpressionMatch match = iso.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // At most four digits reach the cast, so the value is at most 9999 and fits in 16 bits.
    const auto number = [&match](int field) {
        return static_cast<std::uint16_t>(match.captured(field).toInt());
    };
    // The text runs year, month, day, but CalendarDate is filled day, month, year, hence the
    // fields in the order 3, 2, 1.
    const CalendarDate date{number(3), number(2), number(1)};
    if (!Calendar::isValidDate(date))
        return std::nullopt;
    return date;
}

std::optional<PersonArgument> CommandLine::parsePerson(const QString& text) {
    // Splits with the register's own function, so that the argument and a register line follow the
    // same rule. The fields are views that own no characters; what goes into the result is copied
    // with toString().
    const RegisterFile::Fields<QStringView> line = RegisterFile::split(QStringView(text));
    // All four fields, and after the year at most the final ";"; a name as the People dialog
    // would take it.
    QStringView yearField = line.year;
    // Takes off one ";" only: a year field "1996;" becomes "1996", while "1996;;" still holds one
    // and is refused by the next test.
    if (yearField.endsWith(u';'))
        yearField.chop(1);
    if (line.separators != 3 || yearField.contains(u';') || line.name.isEmpty() ||
        RegisterText::holdsControlCharacter(line.name.toString()))
        return std::nullopt;
    // Blanks around a number are allowed, blanks inside it are not: " 5 " gives 5 and "1 2" gives
    // nothing. The name, in contrast, is kept as given.
    const std::optional<int> day = strictNumber(line.day.trimmed().toString());
    const std::optional<int> month = strictNumber(line.month.trimmed().toString());
    const std::optional<int> year = strictNumber(yearField.trimmed().toString());
    // Years above 32767 fail the date rule as they would when typed.
    if (!day || !month || !year || *year > 32767)
        return std::nullopt;
    // fromRegister keeps its default, false, which marks a person who brings a date of birth and
    // needs no register entry.
    PersonArgument person;
    person.name = line.name.toString();
    person.birth = {static_cast<std::uint16_t>(*day), static_cast<std::uint16_t>(*month),
                    static_cast<std::uint16_t>(*year)};
    if (!Calendar::isValidDate(person.birth))
        return std::nullopt;
    return person;
}

// The first item must be the program's own name, as in QCoreApplication::arguments(): the parser
// skips it. Nothing is printed and the program is not ended here; the caller acts on the request
// that comes back.
CommandLineRequest CommandLine::parse(const QStringList& arguments) {
    CommandLineRequest request;
    // Runs before everything else, so "--help" next to an unknown option is an error, not a
    // request for help. Unlike process(), parse() reports failure by its result.
    if (!parser_.parse(arguments)) {
        request.action = CommandLineRequest::Action::Error;
        request.error = usageError(parseError());
        return request;
    }
    // Asked before the stray arguments and the values are checked, so help still comes when the
    // rest of the line would be refused.
    if (parser_.isSet(QStringLiteral("help")) || parser_.isSet(QStringLiteral("help-all"))) {
        request.action = CommandLineRequest::Action::Help;
        request.withToolkitOptions = parser_.isSet(QStringLiteral("help-all"));
        return request;
    }
    if (parser_.isSet(QStringLiteral("version"))) {
        request.action = CommandLineRequest::Action::Version;
        return request;
    }
    // The program takes no arguments outside its options. Only the first one is named, to keep the
    // error to one line.
    if (!parser_.positionalArguments().isEmpty()) {
        request.action = CommandLineRequest::Action::Error;
        request.error = usageError(QStringLiteral("unexpected argument %1")
                                       .arg(quoted(parser_.positionalArguments().constFirst())));
        return request;
    }
    // The parser accepts "-platform=xcb" for any option with a value, but the toolkit would not,
    // so this has to be looked up in the raw arguments.
    if (const std::optional<QString> joined = joinedToolkitValue(arguments)) {
        request.action = CommandLineRequest::Action::Error;
        request.error = QStringLiteral("-%1 takes its value as the next argument, not after \"=\" "
                                       "(see cyclarin --help-all)")
                            .arg(*joined);
        return request;
    }
    // Comes last because it relies on a successful parse. With no command and no chart option it
    // leaves the default, Action::Window.
    interpret(request);
    return request;
}

QString CommandLine::parseError() const {
    // An unknown option has no single wording in the parser that fits here, so it is phrased from
    // the name; the names come without dashes.
    const QStringList unknown = parser_.unknownOptionNames();
    if (!unknown.isEmpty()) {
        const QString& name = unknown.constFirst();
        // One letter gets one dash, as in "-x", a longer name two, as in "--colour". Both texts go
        // into one arg() call, so a "%1" or "%2" typed in the name is not replaced in turn.
        return QStringLiteral("unknown option %1%2")
            .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"),
                 ErrorLine::escaped(name));
    }
    // A missing or an unexpected value, in the parser's words.
    QString text = ErrorLine::escaped(parser_.errorText());
    // Fits the parser's sentence to what usageError() appends: "Missing value after '--size'."
    // becomes "missing value after '--size' (see cyclarin --help)".
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

std::optional<QString> CommandLine::joinedToolkitValue(const QStringList& arguments) const {
    // Walks the arguments as the parser did, so that a value that looks
    // like an option is passed over.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // After "--" the parser takes everything as plain arguments, so nothing there can be an
        // option.
        if (argument == QLatin1String("--"))
            break;
        // A lone "-" is a plain argument too, not an option with an empty name.
        if (!argument.startsWith(u'-') || argument.size() == 1)
            continue;
        // One dash or two make no difference: "-platform=xcb" and "--platform=xcb" both leave
        // "platform=xcb", which is then cut at the first "=".
        const QStringView word = QStringView(argument).mid(argument.startsWith(u"--") ? 2 : 1);
        const qsizetype equals = word.indexOf(u'=');
        const QStringView name = equals < 0 ? word : word.left(equals);
        if (equals >= 0) {
            const ToolkitOption* toolkit = toolkitOption(name);
            // "-platform=xcb" returns "platform". "-style=Fusion" goes through because its row
            // allows the joined form, and so do the program's own options, which are not in the
            // table.
            if (toolkit && toolkit->value && !toolkit->joinedValue)
                return name.toString();
        } else if (valueOptions_.contains(name)) {
            // The value is the next argument, so it is stepped over: in "--person-name
            // -platform=xcb" the second word is a name, not an option. With "=" the value is
            // already in the same word, and nothing is skipped.
            ++i;
        }
    }
    return std::nullopt;
}

void CommandLine::interpret(CommandLineRequest& request) {
    using Action = CommandLineRequest::Action;
    // Keeps the first error: a second call would change nothing. It returns nothing, so the checks
    // below can write "return fail(...)" and stop there.
    const auto fail = [&request](const QString& error) {
        if (request.action != Action::Error) {
            request.action = Action::Error;
            request.error = error;
        }
    };

    const int commands = (parser_.isSet(Export) ? 1 : 0) + (parser_.isSet(Values) ? 1 : 0) +
                         (parser_.isSet(Critical) ? 1 : 0);
    if (commands > 1)
        return fail(QStringLiteral("--export, --values and --critical go one at a time."));
    if (commands == 0) {
        // Without a command the window opens, and a chart option would go unheard; the first one
        // set, in the order of ChartOptions, is named. The toolkit's options are not in that list
        // and pass.
        for (const QString& name : ChartOptions)
            if (parser_.isSet(name))
                return fail(
                    QStringLiteral("--%1 goes with --export, --values or --critical.").arg(name));
        return;
    }
    // Exactly one command is set by now, so the last case needs no test of its own.
    request.action = parser_.isSet(Export)   ? Action::Export
                     : parser_.isSet(Values) ? Action::Values
                                             : Action::Critical;

    if (request.action == Action::Export) {
        request.exportPath = parser_.value(Export);
        // The parser accepts an empty value, as in "--export=".
        if (request.exportPath.isEmpty())
            return fail(QStringLiteral("--export needs a file name."));
    }

    // Persons in the order given, whichever of the two options names them.
    const QStringList lines = parser_.values(Person);
    const QStringList names = parser_.values(PersonName);
    // optionNames() gives one entry for each use of an option, in the order typed, while lines and
    // names each hold only their own values. Two counters bring them together: for "--person A
    // --person-name B --person C" the loop takes lines[0], names[0], lines[1].
    qsizetype nextLine = 0, nextName = 0;
    for (const QString& option : parser_.optionNames()) {
        if (option == Person) {
            const QString& line = lines[nextLine++];
            const std::optional<PersonArgument> person = parsePerson(line);
            if (!person)
                return fail(QStringLiteral("--person takes \"NAME;DAY;MONTH;YEAR\": a name "
                                           "without control characters and a valid date of "
                                           "birth, not %1.")
                                .arg(quoted(line)));
            request.persons.push_back(*person);
        } else if (option == PersonName) {
            const QString& name = names[nextName++];
            if (name.isEmpty())
                return fail(QStringLiteral("--person-name needs a name."));
            // Only the name is known here; true says that the date of birth has to come from the
            // register, so birth stays at its default.
            request.persons.push_back(PersonArgument{true, name, {}});
        }
    }
    // Both kinds of person count towards the same limit, as each takes one slot of the chart.
    if (static_cast<int>(request.persons.size()) > ChartSlots)
        return fail(QStringLiteral("At most %1 persons fit on a chart.").arg(ChartSlots));

    // Scripts may ask for a hundred years; a picture holds what the window does.
    const bool forScripts = request.action != Action::Export;
    const int maximumDays = forScripts ? MaximumScriptDays : MaximumDays;
    // value() gives the last one when an option is repeated. A text that is no number and a number
    // out of range get the same message, with the limit that belongs to the command.
    if (parser_.isSet(Days)) {
        const std::optional<int> days = strictNumber(parser_.value(Days));
        if (!days || *days < MinimumDays || *days > maximumDays)
            return fail(QStringLiteral("--days takes a number from %1 to %2, not %3.")
                            .arg(MinimumDays)
                            .arg(maximumDays)
                            .arg(quoted(parser_.value(Days))));
        request.days = days;
    }
    if (parser_.isSet(To) && !forScripts)
        return fail(QStringLiteral("--to goes with --values or --critical."));
    // Together they could contradict each other: --to gives the last day itself, --days gives it
    // through the length.
    if (parser_.isSet(To) && parser_.isSet(Days))
        return fail(QStringLiteral("--to and --days both end the range; give one of them."));
    // One loop holds the rules that the three dates share; the conditional expression at its end
    // picks the field that receives the day number.
    for (const QString& name : {Current, From, To}) {
        if (!parser_.isSet(name))
            continue;
        const std::optional<CalendarDate> date = parseIsoDate(parser_.value(name));
        if (!date)
            return fail(QStringLiteral("--%1 takes a valid date as YYYY-MM-DD, not %2.")
                            .arg(name, quoted(parser_.value(name))));
        if (date->year < 1900)
            return fail(QStringLiteral("--%1: the chart starts on 1900-01-01.").arg(name));
        (name == Current ? request.currentDay
         : name == From  ? request.firstDay
                         : request.lastDay) = Calendar::dayNumber(*date);
    }
    if (request.lastDay) {
        // The range needs a start to be measured: --from, else --current, else today. The value
        // serves only these checks; request.firstDay stays empty if --from was not given.
        const DayNumber first = request.firstDay.value_or(
            request.currentDay.value_or(Calendar::dayNumber(Calendar::today())));
        if (*request.lastDay < first)
            return fail(QStringLiteral("--to: %1 lies before the first day, %2.")
                            .arg(parser_.value(To), isoText(first)));
        // Both ends count, hence the 1: from 1996-01-01 to 1996-01-31 the difference is 30 and the
        // range 31 days. A range of a single day, where both are equal, passes.
        if (*request.lastDay - first + 1 > MaximumScriptDays)
            return fail(QStringLiteral("--to: at most %1 days from %2, not %3.")
                            .arg(MaximumScriptDays)
                            .arg(isoText(first))
                            .arg(*request.lastDay - first + 1));
    }

    if (parser_.isSet(Size)) {
        static const QRegularExpression size(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
        const QRegularExpressionMatch match = size.match(parser_.value(Size));
        // A text that does not match counts as 0, which the range test refuses, so a wrong shape
        // and a wrong size share one message. Five digits at most keep toInt() from overflowing.
        const int width = match.hasMatch() ? match.captured(1).toInt() : 0;
        const int height = match.hasMatch() ? match.captured(2).toInt() : 0;
        if (width < 1 || height < 1 || width > MaximumImageSide || height > MaximumImageSide)
            return fail(QStringLiteral("--size takes WIDTHxHEIGHT in pixels, 1 to %1 each, not %2.")
                            .arg(MaximumImageSide)
                            .arg(quoted(parser_.value(Size))));
        request.width = width;
        request.height = height;
        // Tells "--size 640x480" from the default of the same size, which the numbers alone
        // cannot.
        request.sizeGiven = true;
    }
    // Taken over unchecked: the paper matters only for a page, and the layout can depend on the
    // export file's format. The export command checks it.
    if (parser_.isSet(Paper))
        request.paper = parser_.value(Paper);
    if (parser_.isSet(Layout)) {
        request.layout = ChartExport::layoutNamed(parser_.value(Layout));
        if (!request.layout)
            return fail(QStringLiteral("--layout takes screen or page, not %1.")
                            .arg(quoted(parser_.value(Layout))));
    }

    request.mono = parser_.isSet(Mono);
    request.names = parser_.isSet(Names);
    if (parser_.isSet(Palette)) {
        // Compared in lower case, so "Safe" is accepted, while the error repeats the text as it
        // was typed.
        const QString palette = parser_.value(Palette).toLower();
        if (palette != QLatin1String("standard") && palette != QLatin1String("safe"))
            return fail(QStringLiteral("--palette takes standard or safe, not %1.")
                            .arg(quoted(parser_.value(Palette))));
        request.safeColours = palette == QLatin1String("safe");
    }
    if (parser_.isSet(Hide)) {
        // Each item is trimmed and compared in lower case, so "physical, Intuitional" hides two
        // cycles. An empty item, as after a final comma, is looked up like the others and not
        // skipped.
        for (const QString& cycle : parser_.value(Hide).split(u',')) {
            const auto found =
                std::find_if(allCycleKinds.begin(), allCycleKinds.end(), [&cycle](CycleKind kind) {
                    return cycle.trimmed().toLower() == QLatin1String(cycleScriptName(kind));
                });
            if (found == allCycleKinds.end())
                return fail(QStringLiteral("--hide takes cycle names (physical, emotional, "
                                           "intellectual, intuitional), not %1.")
                                .arg(quoted(cycle)));
            // Indexed by cycleIndex(), the same way the chart reads it. A cycle named twice just
            // sets its flag again.
            request.hidden[static_cast<std::size_t>(cycleIndex(*found))] = true;
        }
    }
    if (parser_.isSet(Language)) {
        const QString code = parser_.value(Language).toLower();
        request.language = LanguageTable::indexOfCode(code);
        if (!request.language)
            return fail(QStringLiteral("--language takes %1, not %2.")
                            .arg(languageCodes(), quoted(parser_.value(Language))));
    }
    if (parser_.isSet(Format)) {
        using Kind = CommandLineRequest::Format;
        const QString format = parser_.value(Format).toLower();
        // Decides both whether ics is accepted and which formats the error offers.
        const bool critical = request.action == Action::Critical;
        if (format == QLatin1String("csv"))
            request.format = Kind::Csv;
        else if (format == QLatin1String("tsv"))
            request.format = Kind::Tsv;
        else if (format == QLatin1String("ics") && critical)
            request.format = Kind::Ics;
        else
            return fail(QStringLiteral("--format takes %1, not %2.")
                            .arg(critical ? QStringLiteral("csv, tsv or ics")
                                          : QStringLiteral("csv or tsv"),
                                 quoted(parser_.value(Format))));
    }
    if (parser_.isSet(Output)) {
        if (!forScripts)
            return fail(QStringLiteral("--output goes with --values or --critical; --export "
                                       "names its own file."));
        // An empty path stands for standard output in the request, so an empty name given on
        // purpose has to be refused here.
        request.outputPath = parser_.value(Output);
        if (request.outputPath.isEmpty())
            return fail(QStringLiteral("--output needs a file name."));
    }
}
