// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/chartexport.h"
#include "model/calendar.h"
#include "model/limits.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A person to show, in the order given: from the register by name, or with a date of birth.
struct PersonArgument {
    bool fromRegister = false;
    QString name;
    CalendarDate birth;

    bool operator==(const PersonArgument&) const = default;
};

// What the command line asks for, checked as far as it can be without the program's files.
struct CommandLineRequest {
    enum class Action { Window, Help, Version, Export, Values, Critical, Error };
    enum class Format { Csv, Tsv, Ics };

    Action action = Action::Window;
    QString error;                   // one line, for Action::Error
    bool withToolkitOptions = false; // for Action::Help: --help-all

    QString exportPath;
    int width = 640, height = 480;
    bool sizeGiven = false; // without --size the page takes its paper's shape
    std::optional<ChartExport::Layout> layout;
    QString paper = QString::fromLatin1(ChartExport::DefaultPaper);
    Format format = Format::Csv;
    QString outputPath; // --values and --critical: a file in place of standard output

    std::vector<PersonArgument> persons;
    std::optional<int> days;
    std::optional<DayNumber> currentDay, firstDay;
    std::optional<DayNumber> lastDay; // --to, inclusive
    bool mono = false;
    bool names = false;
    bool safeColours = false;     // --palette safe
    std::array<bool, 4> hidden{}; // by cycle index
    std::optional<int> language;  // language index

    bool operator==(const CommandLineRequest&) const = default;
};

// The program's command line in the manner of Qt programs; the toolkit's own options for the
// window (-platform, -style, ...) pass through to it, and --help-all lists them.
class CommandLine {
public:
    static constexpr int MaximumImageSide = 10000;

    CommandLine();

    CommandLineRequest parse(const QStringList& arguments);
    QString helpText(bool withToolkitOptions = false) const;
    static QString versionText();
    // The extensions that --export takes: ".png, .svg or .pdf".
    static QString exportExtensions();

    // "1996-01-05"; nothing for anything else or a date that is not valid.
    static std::optional<CalendarDate> parseIsoDate(const QString& text);
    // "NAME;DAY;MONTH;YEAR" with an optional final ";", as a line of the
    // register; the name must not hold control characters.
    static std::optional<PersonArgument> parsePerson(const QString& text);

private:
    // Where the help's descriptions begin, after the longest option.
    static constexpr int HelpNameWidth = 30;

    QString parseError() const;
    // The toolkit option given as "-name=value" that the toolkit would not see, if any.
    std::optional<QString> joinedToolkitValue(const QStringList& arguments) const;
    void interpret(CommandLineRequest& request);

    QCommandLineParser parser_;
    QStringList valueOptions_; // the names of the options that take a value
};
