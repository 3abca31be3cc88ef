// SPDX-License-Identifier: GPL-3.0-or-later
// The critical days' calendar file as real calendar programs read it: the
// iCalendar library of Python, khal and calcurse must find exactly the rows
// of --critical, grouped by person and day, and khal must not double the
// events on a second import. The critical days' window lists them too.
#include "core/languagetable.h"
#include "core/processstate.h"
#include "core/settingsprofile.h"
#include "core/stringcatalogue.h"
#include "panels/criticaldayswindow.h"
#include "platform/dialog/listpanel.h"
#include "platform/files/profilestore.h"
#include "programrun.h"

#include <QDir>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// The awkward name: a semicolon, commas, quotes and letters beyond ASCII,
// long enough that its summary is folded across two-octet characters.
const QString Awkward = QStringLiteral("Zoë \"Z\"; Berg, Anna-Łucja Żółkiewska-Ćwiklińska");
// The first day is the birthday of the first person, so the range opens with all four cycles
// critical. With 120 days it ends on 1996-05-03.
const QStringList Range = {QStringLiteral("--from"), QStringLiteral("1996-01-05"),
                           QStringLiteral("--days"), QStringLiteral("120")};

// (date, name) -> the cycles of that day.
using Days = std::map<std::pair<QString, QString>, std::set<QString>>;

// The status stays -1 when a program could not be started, ran too long or crashed, so a check for
// 0 catches all three.
struct Output {
    int status = -1;
    QByteArray out;
    QString err;
};

// Runs one program to its end and keeps its two output channels apart. Standard output stays as
// bytes, and the callers decode it.
Output runProgram(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& env, const QString& directory) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    // This also fails when the program could not be started. The second wait after the kill
    // collects the process before the QProcess object is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // An exit code has a meaning only after a normal exit; a crash is reported as -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError())};
}

// The fields of RFC 4180 rows; quoted fields may hold separators and quotes.
std::vector<QStringList> csvRows(const QString& text) {
    // One pass with a single state, inside or outside quotes. A row is stored only at its line
    // feed, so the text must end with one, or its last row is lost.
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // A doubled quote stands for one quote and takes two characters, so the index moves on
            // here: "a ""b""" in quotes gives a "b". The length check comes first, since a closing
            // quote may be the last character.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else if (c == u'"')
                quoted = false;
            else
                field += c;
        } else if (c == u'"') {
            // The opening quote is not part of the field; from here on commas and line feeds are
            // plain text.
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\n') {
            // The last field of a row has no comma after it, so the line feed has to store it
            // before the row is closed.
            row << field;
            field.clear();
            rows.push_back(row);
            row.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

// "NAME: critical day (physical, emotional)" -> name and cycles.
bool addSummary(Days& days, const QString& date, const QString& summary) {
    // The last occurrence is taken, so a name that contains the marker itself is still split at
    // the right place. A summary of another form returns false and leaves the map as it was.
    const QString marker = QStringLiteral(": critical day (");
    const qsizetype at = summary.lastIndexOf(marker);
    if (at < 0 || !summary.endsWith(u')'))
        return false;
    // From "Ned: critical day (physical, emotional)" this keeps "physical, emotional": the part
    // after the marker without the closing bracket.
    const QString cycles = summary.mid(at + marker.size()).chopped(1);
    // An entry that already exists is extended, so several events for the same person and day
    // merge into one set.
    std::set<QString>& set = days[{date, summary.left(at)}];
    for (const QString& cycle : cycles.split(QStringLiteral(", ")))
        set.insert(cycle);
    return true;
}

// SetUp() lets the program write the calendar c.ics and also prints the same range as CSV. Each
// test then has another reader list the days and compares them with the CSV rows, so both outputs
// must agree on dates, names and cycles.
class CalendarImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp() keeps the test body from running, so a missing tool is
        // reported by name and not as a difference in the days.
        for (const char* program : {"/usr/bin/python3", "khal", "calcurse"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                << program << " is missing: scripts/install-deps.sh --test installs it";
        // No command below names a person; the program takes both from these settings. The name is
        // written as UTF-8.
        run.directory.write(QStringLiteral("CYC.INI"),
                            (QStringLiteral("[Cyclarin]\nLDay1=5\nLMonth1=1\nLYear1=1996\nName1=") +
                             Awkward +
                             QStringLiteral("\nLDay2=7\nLMonth2=3\nLYear2=1961\nName2=Ned\n"))
                                .toUtf8());
        // The calendar is asked for in English because addSummary() looks for the English wording.
        // The output name is relative and lands in the run's own directory, where the tests look
        // for it.
        ASSERT_EQ(
            cyclarin({QStringLiteral("--critical"), QStringLiteral("--format"),
                      QStringLiteral("ics"), QStringLiteral("--language"), QStringLiteral("en"),
                      QStringLiteral("--output"), QStringLiteral("c.ics")})
                .status,
            0);
        const Output critical = cyclarin({QStringLiteral("--critical")});
        ASSERT_EQ(critical.status, 0) << critical.err.toStdString();
        const std::vector<QStringList> rows = csvRows(QString::fromUtf8(critical.out));
        // Row 0 is the header. The CSV has one row per cycle, so rows with the same date and name
        // are gathered into one set, as the calendar gathers them into one event.
        for (std::size_t i = 1; i < rows.size(); ++i)
            expected[{rows[i][0], rows[i][1]}].insert(rows[i][2]);
        const std::pair<QString, QString> birthday{QStringLiteral("1996-01-05"), Awkward};
        // All cycles start on the day of birth, so four are critical. This also proves that the
        // awkward name came through the CSV reader unchanged: with another key, operator[] would
        // make an empty set of size 0.
        ASSERT_EQ(expected[birthday].size(), 4U);
        const Output values = cyclarin({QStringLiteral("--values")});
        const std::vector<QStringList> valueRows = csvRows(QString::fromUtf8(values.out));
        // The four lines of a description are joined by a bar, the sign that the Python script
        // puts in place of line breaks. The percent sign after each placeholder stays as text.
        for (std::size_t i = 1; i < valueRows.size(); ++i)
            descriptions[{valueRows[i][0], valueRows[i][1]}] =
                QStringLiteral("Physical: %1%|Emotional: %2%|Intellectual: %3%|Intuitional: %4%")
                    .arg(valueRows[i][2], valueRows[i][3], valueRows[i][4], valueRows[i][5]);
    }

    Output cyclarin(QStringList arguments) {
        // Each call gets the same range, so the calendar, the critical days and the day values
        // cover the same days.
        arguments << Range;
        return runProgram(run.executable(), arguments, run.environment(), run.directory.path());
    }
    Output tool(const QString& program, const QStringList& arguments) {
        return runProgram(program, arguments, run.environment(), run.directory.path());
    }
    QString path(const QString& name) const { return run.directory.file(name); }

    ProgramRun run;
    // Filled by SetUp() from the CSV of --critical and compared in each test with what another
    // reader found.
    Days expected;
    // The text expected for each date and name, for all days of the range and not only the
    // critical ones.
    std::map<std::pair<QString, QString>, QString> descriptions;
};

// The window lists the same days as --critical, with the same cycles.
TEST_F(CalendarImportTest, TheWindowListsTheRowsOfCritical) {
    // The window runs in the test process, so the state that this process shares is reset first.
    // English is chosen because the CSV names its cycles in English.
    ProcessState& state = ProcessState::reset();
    state.catalogue.loadModules(qEnvironmentVariable("CYCLARIN_BIN_DIR") + u'/');
    state.catalogue.chooseActiveModule(LanguageTable::English);
    state.profileStore.open(path(QStringLiteral("window.ini")));
    // The span is stored before the window is made and equals the 120 days of the command line;
    // with another span the two lists could not match.
    state.settings.writeNumber(QStringLiteral("CriticalSpan"), 120);
    const DayNumber first = Calendar::dayNumber({5, 1, 1996});
    CriticalDaysHost host;
    // Gives the window the same two persons as the settings file, and the first day of the range
    // as its current day, so the list starts where --critical starts.
    host.persons = [] {
        return std::vector<PersonSlot>{{Awkward, {5, 1, 1996}},
                                       {QStringLiteral("Ned"), {7, 3, 1961}}};
    };
    host.currentDay = [first] { return first; };
    CriticalDaysWindow window(nullptr, state.texts, state.settings, host);
    window.setUp();
    Days listed;
    const ListPanel& panel = *window.panel();
    // The loop below uses the row number as an index into days(), which is valid only if both have
    // the same length.
    ASSERT_EQ(panel.rowCount(), static_cast<int>(window.days().size()));
    for (int row = 0; row < panel.rowCount(); ++row) {
        const CalendarDate date = Calendar::date(window.days()[static_cast<std::size_t>(row)].day);
        // Month and day are filled up to two digits, so 5 January becomes 1996-01-05 as in the
        // CSV.
        const QString iso = QStringLiteral("%1-%2-%3")
                                .arg(date.year)
                                .arg(date.month, 2, 10, QLatin1Char('0'))
                                .arg(date.day, 2, 10, QLatin1Char('0'));
        const QStringList cells = panel.row(row);
        // The cell lists the cycles for a reader, with commas and capitals; trimming and lower
        // case bring them to the form of the CSV.
        for (const QString& cycle : cells[CriticalDaysWindow::CyclesColumn].split(u','))
            listed[{iso, cells[CriticalDaysWindow::NameColumn]}].insert(cycle.trimmed().toLower());
    }
    EXPECT_EQ(listed, expected);
}

TEST_F(CalendarImportTest, PythonIcalendarReadsEveryRowAndTheDayValues) {
    // The script checks each event before printing it: exactly one day long, a date without a
    // time, and marked as transparent. A failed assert ends Python with a status other than 0.
    // Each event gives one line of four fields parted by tabs, which is why line breaks in the
    // description are replaced.
    run.directory.write(QStringLiteral("read.py"), R"(import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for event in calendar.walk('VEVENT'):
    start, end = event['DTSTART'].dt, event['DTEND'].dt
    assert (end - start).days == 1 and not hasattr(start, 'hour'), event['UID']
    assert event['TRANSP'] == 'TRANSPARENT'
    print('\t'.join([start.isoformat(), str(event['SUMMARY']),
                     str(event['DESCRIPTION']).replace('\n', '|'), str(event['UID'])]))
)");
    const Output read = tool(QStringLiteral("/usr/bin/python3"),
                             {path(QStringLiteral("read.py")), path(QStringLiteral("c.ics"))});
    ASSERT_EQ(read.status, 0) << read.err.toStdString();
    Days found;
    std::set<QString> uids;
    for (const QString& line : QString::fromUtf8(read.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 4) << line.toStdString();
        ASSERT_TRUE(addSummary(found, fields[0], fields[1])) << line.toStdString();
        // The name is cut out of the summary at the last ": critical", so a colon within the name
        // does no harm.
        const QString name = fields[1].left(fields[1].lastIndexOf(QStringLiteral(": critical")));
        const std::pair<QString, QString> key{fields[0], name};
        // An unknown date and name would give an empty description here and fail the comparison.
        EXPECT_EQ(fields[2], descriptions[key]) << line.toStdString();
        uids.insert(fields[3]);
    }
    EXPECT_EQ(found, expected);
    // One event per person and day, each with its own UID; a UID used twice would make the set
    // smaller than the map.
    EXPECT_EQ(uids.size(), expected.size());
}

TEST_F(CalendarImportTest, KhalImportsEveryRowOnceEvenWhenImportedTwice) {
    const QString calendar = path(QStringLiteral("khal-calendar"));
    ASSERT_TRUE(QDir().mkpath(calendar));
    // The date formats are fixed here so that neither the locale of the machine nor khal's
    // defaults decide how the dates of the listing look.
    run.directory.write(
        QStringLiteral("khal.conf"),
        (QStringLiteral("[calendars]\n[[scratch]]\npath = ") + calendar +
         QStringLiteral("\n[locale]\ndateformat = %Y-%m-%d\nlongdateformat = "
                        "%Y-%m-%d\ndatetimeformat = %Y-%m-%d %H:%M\n"
                        "longdatetimeformat = %Y-%m-%d %H:%M\ntimeformat = %H:%M\n"))
            .toUtf8());
    const QStringList config = {QStringLiteral("-c"), path(QStringLiteral("khal.conf"))};
    // The same command is run twice, word for word; --batch keeps khal from asking questions that
    // nobody would answer.
    const QStringList import =
        config + QStringList{QStringLiteral("import"), QStringLiteral("--batch"),
                             QStringLiteral("-a"), QStringLiteral("scratch"),
                             path(QStringLiteral("c.ics"))};
    const Output first = tool(QStringLiteral("khal"), import);
    ASSERT_EQ(first.status, 0) << first.err.toStdString();
    const qsizetype count = QDir(calendar).entryList(QDir::Files).size();
    // The calendar directory holds one file for each event, so counting files counts events. The
    // count must be right after the first import and unchanged after the second.
    EXPECT_EQ(count, static_cast<qsizetype>(expected.size()));
    const Output second = tool(QStringLiteral("khal"), import);
    ASSERT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_EQ(QDir(calendar).entryList(QDir::Files).size(), count);

    // The listing starts before the range and runs 200 days, to mid July, so an event placed too
    // early or a little too late would show up as well. The empty day format drops the date
    // headings, which would not split into two fields.
    const Output list =
        tool(QStringLiteral("khal"),
             config + QStringList{QStringLiteral("list"), QStringLiteral("--format"),
                                  QStringLiteral("{start-date}\t{title}"),
                                  QStringLiteral("--day-format"), QString(),
                                  QStringLiteral("1996-01-01"), QStringLiteral("200d")});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    Days found;
    for (const QString& line : QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 2) << line.toStdString();
        ASSERT_TRUE(addSummary(found, fields[0], fields[1])) << line.toStdString();
    }
    EXPECT_EQ(found, expected);
}

TEST_F(CalendarImportTest, CalcurseLoadsEveryRow) {
    const QString data = path(QStringLiteral("calcurse"));
    ASSERT_TRUE(QDir().mkpath(data));
    const Output import =
        tool(QStringLiteral("calcurse"),
             {QStringLiteral("-D"), data, QStringLiteral("-i"), path(QStringLiteral("c.ics"))});
    ASSERT_EQ(import.status, 0) << import.err.toStdString();
    // calcurse reports what it read. All events must be counted as events, none as a to-do, and
    // none skipped.
    EXPECT_TRUE(
        QString::fromUtf8(import.out)
            .contains(QStringLiteral("/ %1 events / 0 todos / 0 skipped").arg(expected.size())))
        << import.out.toStdString();
    // The start date reads the same with day or month first. The event format begins with a space,
    // which tells events from date headings below, and its \n reaches calcurse as two characters
    // that it turns into a line break.
    const Output list = tool(
        QStringLiteral("calcurse"),
        {QStringLiteral("-D"), data, QStringLiteral("--output-datefmt"), QStringLiteral("%Y-%m-%d"),
         QStringLiteral("-Q"), QStringLiteral("--filter-type"), QStringLiteral("event"),
         QStringLiteral("--from"), QStringLiteral("01/01/1996"), QStringLiteral("--days"),
         QStringLiteral("200"), QStringLiteral("--format-event"), QStringLiteral(" %m\\n")});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    Days found;
    QString date;
    // A heading gives the date for the event lines that follow it, so the date is kept from one
    // line to the next.
    for (const QString& line : QString::fromUtf8(list.out).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u' '))
            ASSERT_TRUE(addSummary(found, date, line.mid(1))) << line.toStdString();
        else
            date = line.chopped(1); // "1996-01-05:"
    }
    EXPECT_EQ(found, expected);
}

} // namespace
