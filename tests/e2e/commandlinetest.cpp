// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of the built program: help and version, the commands for
// scripts (--values, --critical) and the export into PNG, SVG and PDF files,
// and every kind of input they refuse.
#include "chart/chartwindow.h"
#include "programrun.h"
#include "teststate.h"

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QSvgRenderer>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>

namespace {

// As long as no normal exit is seen the status is -1, which no expected status equals.
struct Result {
    int status = -1;
    QString out;
    QString err;
};

// Runs the built program once per call and collects its result. googletest makes a new fixture for
// each test, so files written in one test do not reach the next through run.
class CommandLineTest : public ::testing::Test {
protected:
    Result cyclarin(const QStringList& arguments, QProcessEnvironment env = {}) {
        // An empty environment stands for the usual one of the run. A test that needs changes
        // starts from run.environment() and alters the copy.
        if (env.isEmpty())
            env = run.environment();
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(run.directory.path());
        process.start(run.executable(), arguments);
        // A program that opened a window or waited for input would hang; after 30 seconds it is
        // killed and the call returns status -1.
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QString file(const QString& name) const { return run.directory.file(name); }

    ProgramRun run;
};

// Name, day, month and year in one argument. With the birth on 5 January 1996 a chart from that
// day starts at the beginning of all cycles, which keeps the expected values easy to check.
const QString Anna = QStringLiteral("--person=Anna;5;1;1996");

// Without a platform name or a display, a GUI application could not start here. Both calls must be
// answered before anything of that kind is needed.
TEST_F(CommandLineTest, HelpAndVersionNeedNoDisplay) {
    QProcessEnvironment bare = run.environment();
    bare.remove(QStringLiteral("QT_QPA_PLATFORM"));
    bare.remove(QStringLiteral("DISPLAY"));
    bare.remove(QStringLiteral("WAYLAND_DISPLAY"));

    const Result help = cyclarin({QStringLiteral("--help")}, bare);
    EXPECT_EQ(help.status, 0);
    // Every option on a line of its own, with its description on that line.
    for (const char* option :
         {"--export <file>", "--values ", "--critical ", "--person <", "--person-name <",
          "--days <", "--current <", "--from <", "--size <", "--paper <", "--mono ", "--hide <",
          "--language <", "--format <", "-v, --version ", "-h, --help "}) {
        // The options are written with the space or bracket that follows them, so "--person <"
        // does not match the line of --person-name. Lines that begin otherwise are removed, and
        // exactly one must remain.
        QStringList lines = help.out.split(u'\n');
        lines.removeIf([option](const QString& line) {
            return !line.trimmed().startsWith(QLatin1String(option));
        });
        ASSERT_EQ(lines.size(), 1) << option;
        // An option and its value name make two words at most, so a third word means that a
        // description stands on the same line.
        EXPECT_GT(lines[0].simplified().split(u' ').size(), 2) << option;
    }
    // 79 characters keep a line from wrapping on a terminal of 80 columns.
    for (const QString& line : help.out.split(u'\n'))
        EXPECT_LE(line.size(), 79) << line.toStdString();

    const Result version = cyclarin({QStringLiteral("--version")}, bare);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, QStringLiteral("Cyclarin 1.2\n"));
}

TEST_F(CommandLineTest, HelpAllAddsTheToolkitOptionsThatPassToTheWindow) {
    const Result help = cyclarin({QStringLiteral("--help")});
    const Result all = cyclarin({QStringLiteral("--help-all")});
    EXPECT_EQ(all.status, 0);
    // The longer help must begin with the short one, character for character; what follows is the
    // toolkit's part, which is cut off by length on the next line.
    ASSERT_TRUE(all.out.startsWith(help.out));
    const QStringList toolkit = all.out.mid(help.out.size()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(toolkit.size(), 1);
    // Each option must stand in exactly one line. The two spaces before it are the indent of the
    // list and keep a match within a longer word out.
    for (const char* option : {"-platform <name>", "-display <display>", "-style <style>",
                               "-reverse ", "-qwindowgeometry <geometry>"})
        EXPECT_TRUE(toolkit.filter(QStringLiteral("  ") + QLatin1String(option)).size() == 1)
            << option;
    for (const QString& line : toolkit)
        EXPECT_LE(line.size(), 79) << line.toStdString();
    EXPECT_FALSE(help.out.contains(QStringLiteral("-platform")));
}

// A usage error is one line that points to the help, as command-line programs do.
TEST_F(CommandLineTest, UsageErrorsGiveOneLineThatPointsToTheHelp) {
    // The expected line is the whole of standard error after the program's name. Unknown options,
    // missing and unwanted values and stray arguments each have a wording of their own.
    const struct {
        QStringList arguments;
        const char* line;
    } cases[] = {
        {{"--colour"}, "unknown option --colour (see cyclarin --help)"},
        {{"-x"}, "unknown option -x (see cyclarin --help)"},
        {{"--values", "--fo\no"}, "unknown option --fo\\no (see cyclarin --help)"},
        {{"--export"}, "missing value after '--export' (see cyclarin --help)"},
        {{"--values", "--mono=yes"}, "unexpected value after '--mono' (see cyclarin --help)"},
        {{"--values", "stray"}, "unexpected argument \"stray\" (see cyclarin --help)"},
        // The toolkit would not see a value after "=", and the window would start elsewhere.
        {{"--platform=xcb"},
         "-platform takes its value as the next argument, not after \"=\" (see cyclarin "
         "--help-all)"},
    };
    for (const auto& c : cases) {
        const Result result = cyclarin(c.arguments);
        // Status 2 stands for wrong usage, and standard output stays empty so that a script
        // reading it gets no half result.
        EXPECT_EQ(result.status, 2) << c.line;
        EXPECT_TRUE(result.out.isEmpty()) << c.line;
        EXPECT_EQ(result.err, QStringLiteral("cyclarin: %1\n").arg(QLatin1String(c.line)));
    }
}

// What the program repeats of its input never breaks the line or reaches the
// terminal as an escape sequence.
TEST_F(CommandLineTest, ErrorsRepeatControlCharactersEscapedOnOneLine) {
    // The sequence that switches a terminal to red, the kind of input that would take effect if it
    // were repeated as it is.
    const QString red = QStringLiteral("\x1b[31m");
    const struct {
        QStringList arguments;
        QString shows;
    } cases[] = {
        {{"--values", "--person", "Ann\nEve;1;1;1990"}, "\"Ann\\nEve;1;1;1990\""},
        {{"--values", Anna, "--days", "3\r\n0"}, "\"3\\x0D\\n0\""},
        {{"--values", Anna, "--from", red + "2000-01-01"}, "\"\\x1B[31m2000-01-01\""},
        {{"--values", "--person-name", "Ann\tB\u0085"}, "\"Ann\\tB\\x85\""},
        {{"--export", "c\n.gif", Anna}, "c\\n.gif: "},
        {{"--export", "c.pdf", Anna, "--paper", "A4\x7f"}, "\"A4\\x7F\""},
        {{"--export", "c.png", Anna, "--hide", "physical,\x1b]0;owned\a"},
         "\"\\x1B]0;owned\\x07\""},
        {{"--values", Anna, "--format", "csv\u2028"}, "\"csv\\u2028\""},
        {{"--values", "a\nb"}, "\"a\\nb\""},
    };
    for (const auto& c : cases) {
        const Result result = cyclarin(c.arguments);
        EXPECT_EQ(result.status, 2) << c.shows.toStdString();
        // Exactly one line feed, and it is the last character, so the message cannot run over two
        // lines.
        EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
        EXPECT_TRUE(result.err.endsWith(u'\n'));
        EXPECT_TRUE(result.err.contains(c.shows)) << result.err.toStdString();
        // The category covers the codes below 32, 127 and those from 128 to 159. U+2028 is not one
        // of them; for it the comparison with the expected text is what counts.
        for (const QChar ch : result.err.chopped(1))
            EXPECT_FALSE(ch.category() == QChar::Other_Control) << result.err.toStdString();
    }
}

TEST_F(CommandLineTest, AFileNamedOnStandardErrorStaysOnOneLine) {
    // The name of the profile itself holds a line feed and an escape sequence, so this is about
    // file names from the environment and not about arguments.
    const QString profile = run.directory.file(QStringLiteral("user\nprofile\x1b[2J.ini"));
    // A FIFO in place of the profile gives the program a reason to name the file on standard
    // error; the export must go on without it and end with status 0.
    ASSERT_EQ(::mkfifo(QFile::encodeName(profile).constData(), 0600), 0);
    QProcessEnvironment env = run.environment();
    env.insert(QStringLiteral("CYCLARIN_USER_PROFILE"), profile);
    const Result result =
        cyclarin({QStringLiteral("--export"), QStringLiteral("c.png"), Anna}, env);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(QStringLiteral("user\\nprofile\\x1B[2J.ini: ")))
        << result.err.toStdString();
}

// One call that must succeed, with lines picked from its output and the number of rows.
struct OptionsCase {
    const char* what;
    QStringList arguments;
    QStringList expectedLines; // lines that must be in the output, in this order
    // With --values this is persons times days, so three persons over 7 days give 21. With
    // --critical it is the number of days on which a cycle crosses zero, counted for each cycle.
    int rows;                  // data rows, without the header
};

// CommandLineTest is already a googletest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class CommandLineOptions : public CommandLineTest,
                           public ::testing::WithParamInterface<OptionsCase> {};

// Both files are there in every case, so a case also shows which source wins: persons on the
// command line replace the saved one, and NumDays=10 counts only when no range option sets the
// number of days.
TEST_P(CommandLineOptions, GiveTheseRows) {
    const OptionsCase& c = GetParam();
    run.directory.write(QStringLiteral("CYC.DAT"),
                        "Berg, Anna;7;3;1961;\r\nO'Neil \"Ned\";29;2;1904;\r\n");
    run.directory.write(QStringLiteral("CYC.INI"),
                        "[Cyclarin]\nNumDays=10\nLDay1=5\nLMonth1=1\nLYear1=1996\nName1=Saved\n");
    const Result result = cyclarin(c.arguments);
    ASSERT_EQ(result.status, 0) << c.what << ": " << result.err.toStdString();
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.size() - 1, c.rows) << c.what;
    qsizetype from = 0;
    // The search goes on from the last match, so the lines must come in the given order, though
    // others may stand between them. A missing line gives -1, and the position then stays where it
    // was for the next search.
    for (const QString& expected : c.expectedLines) {
        const qsizetype at = lines.indexOf(expected, from);
        EXPECT_GE(at, from) << c.what << ": no line " << expected.toStdString() << " in\n"
                            << result.out.toStdString();
        from = std::max(from, at);
    }
}

const QString ValuesHeader =
    QStringLiteral("date,name,physical,emotional,intellectual,intuitional");

// The values fit a sine over 23, 28, 33 and 38 days, taken half a day into each day, times 100 and
// cut toward zero. On the day of birth the physical one is sin(2 pi 0.5 / 23) = 0.136, printed as
// 13. On 14 January 9.5 days have passed, a quarter of 38, so the last value is 100. On 16 January
// it is 11.5, half of 23, and the first value is 0.
INSTANTIATE_TEST_SUITE_P(
    Values, CommandLineOptions,
    ::testing::Values(
        OptionsCase{"day of birth and the quarter and half periods",
                    {"--values", Anna, "--from", "1996-01-05", "--days", "20"},
                    {ValuesHeader, "1996-01-05,Anna,13,11,9,8", "1996-01-14,Anna,51,84,97,100",
                     "1996-01-16,Anna,0,53,81,94", "1996-01-21,Anna,-97,-53,0,40"},
                    20},
        OptionsCase{"a birth before 1900, across a year end, as TSV",
                    {"--values", "--person", "Old Man;1;1;1850", "--from", "1999-12-30", "--days",
                     "7", "--format", "tsv"},
                    {"date\tname\tphysical\temotional\tintellectual\tintuitional",
                     "1999-12-31\tOld Man\t-13\t-70\t86\t-98",
                     "2000-01-01\tOld Man\t13\t-84\t94\t-100"},
                    7},
        OptionsCase{"only the current day: the first day a quarter before, across February",
                    {"--values", Anna, "--current", "2000-03-01", "--days", "8"},
                    {ValuesHeader, "2000-02-28,Anna,-63,70,-45,-67",
                     "2000-02-29,Anna,-39,84,-28,-54", "2000-03-06,Anna,94,70,75,40"},
                    8},
        OptionsCase{"register persons and line persons in the order given; quoting",
                    {"--values", "--person-name", "O'Neil \"Ned\"", Anna, "--person-name",
                     "Berg, Anna", "--from", "1996-01-05", "--days", "7"},
                    {ValuesHeader, "1996-01-05,\"O'Neil \"\"Ned\"\"\",-73,84,-69,-78",
                     "1996-01-05,Anna,13,11,9,8", "1996-01-05,\"Berg, Anna\",81,70,-18,-94"},
                    21},
        OptionsCase{"the settings' persons and days; --hide and --language change nothing",
                    {"--values", "--from", "1996-01-05", "--hide", "physical,emotional",
                     "--language", "de"},
                    {ValuesHeader, "1996-01-05,Saved,13,11,9,8"},
                    10},
        OptionsCase{"critical days: zero at midday or a change of sign, the first day too",
                    {"--critical", Anna, "--from", "1996-01-05", "--days", "30"},
                    {"date,name,cycle", "1996-01-05,Anna,physical", "1996-01-05,Anna,emotional",
                     "1996-01-05,Anna,intellectual", "1996-01-05,Anna,intuitional",
                     "1996-01-16,Anna,physical", "1996-01-19,Anna,emotional",
                     "1996-01-21,Anna,intellectual", "1996-01-24,Anna,intuitional",
                     "1996-01-28,Anna,physical", "1996-02-02,Anna,emotional"},
                    10},
        OptionsCase{"--to ends the range on its day, from --from",
                    {"--values", Anna, "--from", "1996-01-05", "--to", "1996-01-14"},
                    {ValuesHeader, "1996-01-05,Anna,13,11,9,8", "1996-01-14,Anna,51,84,97,100"},
                    10},
        OptionsCase{"--to without --from starts at the current day",
                    {"--critical", Anna, "--current", "1996-01-16", "--to", "1996-01-19"},
                    {"date,name,cycle", "1996-01-16,Anna,physical", "1996-01-19,Anna,emotional"},
                    2},
        OptionsCase{"a hundred years in one call",
                    {"--values", Anna, "--from", "1996-01-05", "--days", "36600"},
                    {ValuesHeader, "1996-01-05,Anna,13,11,9,8"},
                    36600}));

TEST_F(CommandLineTest, WithoutRangeOptionsTheChartStartsAQuarterBeforeToday) {
    // The date is read before the run and compared after it. If midnight fell in between, the
    // expected dates would be uncertain, so the test is skipped.
    const QDate today = QDate::currentDate();
    const Result result = cyclarin(
        {QStringLiteral("--values"), Anna, QStringLiteral("--days"), QStringLiteral("31")});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    if (QDate::currentDate() != today)
        GTEST_SKIP() << "the day changed while the program ran";
    const QStringList lines = result.out.split(u'\n', Qt::SkipEmptyParts);
    // The header and 31 days.
    ASSERT_EQ(lines.size(), 32);
    // A quarter of 31 days, cut to 7, lies before today, so the last of the 31 days is 23 days
    // after it.
    EXPECT_TRUE(lines[1].startsWith(today.addDays(-7).toString(Qt::ISODate)));
    EXPECT_TRUE(lines[31].startsWith(today.addDays(23).toString(Qt::ISODate)));
}

// The commands must work while a window is open on the same files, and neither they nor the window
// may change the register or the settings. So both files are compared byte for byte at the end.
TEST_F(CommandLineTest, ScriptsRunBesideTheWindowWithoutDisplayOrLogoAndWriteNothing) {
    const QByteArray reg = "Anna Berg;7;3;1961;\r\n";
    // The export dialog's last choices are the window's: the command line leaves them.
    const QByteArray settings = "[Cyclarin]\nNumDays=12\nExportLayoutPNG=screen\nExportSize=\n";
    run.directory.write(QStringLiteral("CYC.DAT"), reg);
    run.directory.write(QStringLiteral("CYC.INI"), settings);

    QProcess window;
    run.start(window);
    ASSERT_TRUE(window.waitForStarted());
    // Waiting until the window runs makes sure that the commands really overlap with it.
    ASSERT_TRUE(run.waitUntilRunning());

    // A display the commands must not try to reach, and a long logo time.
    QProcessEnvironment env = run.environment();
    // The window already has its own environment; only the commands get this one. A command that
    // connected to the display would fail.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99999"));
    run.directory.write(QStringLiteral("userprofile.ini"),
                        "[PM_ControlPanel]\nLogoDisplayTime=60000\n");
    const Result values =
        cyclarin({QStringLiteral("--values"), QStringLiteral("--person-name=Anna Berg")}, env);
    EXPECT_EQ(values.status, 0) << values.err.toStdString();
    // The header and the 12 days of NumDays in the settings.
    EXPECT_EQ(values.out.count(u'\n'), 13);
    const Result exported = cyclarin({QStringLiteral("--export"), file(QStringLiteral("c.pdf")),
                                      QStringLiteral("--person-name=Anna Berg")},
                                     env);
    EXPECT_EQ(exported.status, 0) << exported.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file(QStringLiteral("c.pdf"))));
    // The page layout has a size of its own to be checked, and drawing it must do without a
    // display too.
    const Result page =
        cyclarin({QStringLiteral("--export"), file(QStringLiteral("c.png")),
                  QStringLiteral("--layout"), QStringLiteral("page"), QStringLiteral("--size"),
                  QStringLiteral("800x600"), QStringLiteral("--person-name=Anna Berg")},
                 env);
    EXPECT_EQ(page.status, 0) << page.err.toStdString();
    EXPECT_EQ(QImage(file(QStringLiteral("c.png"))).size(), QSize(800, 600));
    // The commands must not have ended or replaced the open window.
    EXPECT_EQ(window.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(window.processId()), SIGKILL);
    // SIGKILL cannot be handled, so the window saves nothing on its way out, and the files show
    // what was written while everything ran.
    window.waitForFinished();
    EXPECT_EQ(run.directory.read(QStringLiteral("CYC.DAT")), reg);
    EXPECT_EQ(run.directory.read(QStringLiteral("CYC.INI")), settings);
}

// A script's call maps Qt Core and not the GUI libraries; the window and --export come from
// the window module beside the executable.
TEST_F(CommandLineTest, TheExecutableNeedsNoGuiLibrary) {
    QProcessEnvironment env = run.environment();
    // The dynamic loader lists what it would map, and runs nothing.
    env.insert(QStringLiteral("LD_TRACE_LOADED_OBJECTS"), QStringLiteral("1"));
    // Without arguments the program would open its window, but here the loader only prints its
    // list and ends with status 0.
    const Result loaded = cyclarin({}, env);
    ASSERT_EQ(loaded.status, 0) << loaded.err.toStdString();
    // This guards the checks below: an empty listing would contain no GUI library either.
    EXPECT_TRUE(loaded.out.contains(QLatin1String("libQt6Core"))) << loaded.out.toStdString();
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libQt6Svg",
                                "libxcb", "libfontconfig", "libGL"})
        EXPECT_FALSE(loaded.out.contains(QLatin1String(library))) << library;
}

TEST_F(CommandLineTest, AMissingOrDamagedWindowModuleGivesOneLineAndTheScriptsStillRun) {
    // The program looks for the module beside its executable, so the copy in the run's directory
    // is the one to damage.
    const QString module = file(QStringLiteral("libcyclarin-window.so"));
    QFile built(module);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // The whole module is read before the first round, because the loop removes the file and the
    // cut versions are made from these bytes.
    const QByteArray whole = built.readAll();
    built.close();
    // A whole shared library that is not the module: the test's own Qt Core.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    // Each line of this list ends with the path of the mapped file. The path starts after the last
    // space before the match and runs to the end of the line.
    const qsizetype core = mapped.indexOf("libQt6Core.so");
    ASSERT_GE(core, 0);
    const qsizetype path = mapped.lastIndexOf(' ', core) + 1;
    QFile library(QString::fromLocal8Bit(mapped.mid(path, mapped.indexOf('\n', core) - path)));
    // Asserted with the file name, so that a wrongly cut path is seen at once.
    ASSERT_TRUE(library.open(QIODevice::ReadOnly)) << library.fileName().toStdString();
    const QByteArray stranger = library.readAll();
    // No contents and empty contents are different cases: the first leaves no file and must be
    // reported as missing, the second leaves a file of zero bytes that cannot be loaded. Even one
    // byte less than the whole must be noticed.
    const struct {
        const char* what;
        std::optional<QByteArray> contents; // nothing: no file
        const char* says;
    } cases[] = {
        {"missing", std::nullopt, "the window module is missing"},
        {"empty", QByteArray(), "the window module cannot be loaded"},
        {"text", QByteArray("not a library\n"), "the window module cannot be loaded"},
        {"cut in the header", whole.left(40), "the window module cannot be loaded"},
        {"cut short", whole.left(whole.size() / 2), "the window module cannot be loaded"},
        {"last byte missing", whole.chopped(1), "the window module cannot be loaded"},
        {"another library", stranger, "the window module cannot be loaded"},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        // Removed in each round, so the first case finds no file and the later ones start without
        // the previous contents.
        QFile::remove(module);
        if (damage.contents)
            run.directory.write(QStringLiteral("libcyclarin-window.so"), *damage.contents);
        // Both ways into the module are tried: the window, which is the call without arguments,
        // and the export.
        for (const QStringList& arguments :
             {QStringList{}, QStringList{QStringLiteral("--export"), QStringLiteral("c.png")}}) {
            const Result result = cyclarin(arguments);
            // Status 70 sets a broken installation apart from wrong usage, which gives 2.
            EXPECT_EQ(result.status, 70);
            EXPECT_TRUE(result.err.startsWith(QLatin1String("cyclarin: ") + damage.says))
                << result.err.toStdString();
            EXPECT_EQ(result.err.count(u'\n'), 1) << result.err.toStdString();
        }
        // The refused export must not leave an empty or partial picture.
        EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("c.png"))));
        // The commands for scripts do not need the module and must work with each kind of damage.
        const Result values = cyclarin({QStringLiteral("--values"), Anna});
        EXPECT_EQ(values.status, 0) << values.err.toStdString();
        EXPECT_TRUE(values.out.startsWith(QLatin1String("date,name,"))) << values.out.toStdString();
    }
}

TEST_F(CommandLineTest, ScriptsCreateNeitherSettingsNorRegister) {
    // The three commands run one after the other in the same directory, so the two checks at the
    // end hold for all of them.
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--values"), Anna},
          QStringList{QStringLiteral("--critical"), Anna},
          QStringList{QStringLiteral("--export"), QStringLiteral("c.png"), Anna}}) {
        EXPECT_EQ(cyclarin(arguments).status, 0);
    }
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("CYC.INI"))));
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("CYC.DAT"))));
}

// A short description for the failure message and the arguments that must be refused.
struct BadInputCase {
    const char* what;
    QStringList arguments;
};

class CommandLineBadInput : public CommandLineTest,
                            public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(CommandLineBadInput, GetsOneLineAndStatusTwoAndWritesNothing) {
    const BadInputCase& c = GetParam();
    // The second person has zeros for a date, for the case in which a name is found in the
    // register but cannot be charted.
    run.directory.write(QStringLiteral("CYC.DAT"), "Anna Berg;7;3;1961;\r\nBroken;0;0;0;\r\n");
    // Taken after the register is written and compared by name at the end, so a refused command
    // that left a new file behind is found.
    const QStringList before = QDir(run.directory.path()).entryList(QDir::Files);
    // As from cron: no runtime directory, whose absence the toolkit would note.
    QProcessEnvironment env = run.environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const Result result = cyclarin(c.arguments, env);
    EXPECT_EQ(result.status, 2) << c.what;
    EXPECT_TRUE(result.out.isEmpty()) << c.what;
    const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    // Asserted before the first line is read. More than one line would mean that a library added a
    // message of its own.
    ASSERT_EQ(lines.size(), 1) << c.what << ":\n" << result.err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("cyclarin: "))) << lines[0].toStdString();
    EXPECT_EQ(QDir(run.directory.path()).entryList(QDir::Files), before) << c.what;
}

// Many cases lie just beyond a limit: 6 days where 7 are accepted, 36601 where 36600 are, 10001
// pixels, the day before 1900-01-01, and 1900, which was no leap year. The range from 1900-01-01
// to 2000-12-31 has 36890 days and so exceeds the same limit without --days. The others are
// malformed values, names that do not exist, targets that cannot be written and options that do
// not go together.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineBadInput,
    ::testing::Values(
        BadInputCase{"too few days", {"--values", Anna, "--days", "6"}},
        BadInputCase{"too many days", {"--export", "c.png", Anna, "--days", "91"}},
        BadInputCase{"days not a number", {"--values", Anna, "--days", "7x"}},
        BadInputCase{"31 April", {"--values", "--person", "A;31;4;2000"}},
        BadInputCase{"29 February 1900", {"--critical", "--person", "A;29;2;1900"}},
        BadInputCase{"a birth before 1583", {"--values", "--person", "A;1;1;1582"}},
        BadInputCase{"a year beyond 16 bits", {"--values", "--person", "A;1;1;40000"}},
        BadInputCase{"no year", {"--values", "--person", "A;1;1"}},
        BadInputCase{"no name", {"--values", "--person", ";1;1;2000"}},
        BadInputCase{"a control character in the name", {"--values", "--person", "A\tB;1;1;2000"}},
        BadInputCase{"an invalid current day", {"--values", Anna, "--current", "2001-02-29"}},
        BadInputCase{"not an ISO date", {"--values", Anna, "--from", "5.1.1996"}},
        BadInputCase{"before the chart's first day", {"--values", Anna, "--from", "1899-12-31"}},
        BadInputCase{"a name not in the register", {"--values", "--person-name", "Anna"}},
        BadInputCase{"a register person without a date", {"--values", "--person-name=Broken"}},
        BadInputCase{"ten persons",
                     {"--values", Anna, Anna, Anna, Anna, Anna, Anna, Anna, Anna, Anna, Anna}},
        BadInputCase{"an unknown extension", {"--export", "c.gif", Anna}},
        BadInputCase{"no extension", {"--export", "chart", Anna}},
        BadInputCase{"an unwritable path", {"--export", "/nonexistent/c.png", Anna}},
        BadInputCase{"a directory", {"--export", "/tmp", Anna}},
        BadInputCase{"an unknown paper", {"--export", "c.pdf", Anna, "--paper", "A99"}},
        BadInputCase{"an unknown paper for a picture of the page",
                     {"--export", "c.png", Anna, "--layout", "page", "--paper", "A99"}},
        BadInputCase{"an unknown layout", {"--export", "c.png", Anna, "--layout", "poster"}},
        BadInputCase{"an unknown palette", {"--export", "c.png", Anna, "--palette", "pastel"}},
        BadInputCase{"a palette without a value", {"--export", "c.pdf", Anna, "--palette"}},
        BadInputCase{"a layout without a value", {"--export", "c.svg", Anna, "--layout"}},
        BadInputCase{"a size beyond the largest",
                     {"--export", "c.png", Anna, "--size", "10001x10"}},
        BadInputCase{"a size in other units", {"--export", "c.png", Anna, "--size", "20cmx10cm"}},
        BadInputCase{"a size of zero", {"--export", "c.png", Anna, "--size", "0x480"}},
        BadInputCase{"a size without height", {"--export", "c.svg", Anna, "--size", "640"}},
        BadInputCase{"an unknown cycle", {"--export", "c.png", Anna, "--hide", "spiritual"}},
        BadInputCase{"an unknown language", {"--export", "c.png", Anna, "--language", "fr"}},
        BadInputCase{"an unknown format", {"--values", Anna, "--format", "json"}},
        BadInputCase{"a calendar of day values", {"--values", Anna, "--format", "ics"}},
        BadInputCase{"more than a hundred years", {"--critical", Anna, "--days", "36601"}},
        BadInputCase{"--to before --from",
                     {"--critical", Anna, "--from", "2000-01-02", "--to", "2000-01-01"}},
        BadInputCase{"--to with --days", {"--values", Anna, "--to", "2030-01-01", "--days", "30"}},
        BadInputCase{"--to over a hundred years",
                     {"--values", Anna, "--from", "1900-01-01", "--to", "2000-12-31"}},
        BadInputCase{"--to for a picture", {"--export", "c.png", Anna, "--to", "2030-01-01"}},
        BadInputCase{"--output for a picture", {"--export", "c.png", Anna, "--output", "d.png"}},
        BadInputCase{"--output into a directory", {"--values", Anna, "--output", "/tmp"}},
        BadInputCase{"--output where nothing may be written",
                     {"--critical", Anna, "--format", "ics", "--output", "/nonexistent/c.ics"}},
        BadInputCase{"two commands", {"--values", "--critical", Anna}},
        BadInputCase{"a chart option without a command", {"--days", "30"}}));

// The chart as the test process's own chart window paints it.
QString tool(const QString& program, const QStringList& arguments) {
    // Runs a helper program and returns what it printed. Its status is not kept: a helper that is
    // missing gives an empty text, and the callers look for words or files that it should have
    // produced. It runs in the test's own working directory, so callers name their files through
    // file().
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The test chart of the export tests, in the test process.
void fillChart(ChartWindow& chart) {
    // The same chart as the TestChart arguments below: 40 days from 20 January 1996, 30 January as
    // the current day, and the same two persons. Both must be changed together, or the comparisons
    // with exported files fail. Slots count from 1.
    chart.setDays(40);
    chart.setPersonCount(2);
    chart.setSlot(1, PersonSlot{QStringLiteral("Anna"), {5, 1, 1996}});
    chart.setSlot(2, PersonSlot{QStringLiteral("Ben"), {24, 12, 1899}});
    chart.setFirstDay(Calendar::dayNumber({20, 1, 1996}));
    chart.setCurrentDay(Calendar::dayNumber({30, 1, 1996}));
    // Computed last, when the days, the persons and the dates are all set.
    chart.computeAllSamples();
}

QImage windowPainting(const QSize& size, bool inColor, bool names = false) {
    // The options belong to the whole process and not to one window, so they are reset and set
    // before the window is made. They stay set afterwards; the tests call reset() again when they
    // are done.
    TestState::reset();
    TestState::displayOptions().inColor = inColor;
    TestState::displayOptions().showNames = names;
    ChartWindow chart(nullptr, nullptr, TestState::texts(), TestState::settings());
    fillChart(chart);
    chart.resize(size);
    // Both sides of a comparison are converted to this format, so only the pixels can differ and
    // not the way they are stored.
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Grey levels of an image averaged over blocks of side by side pixels.
std::vector<double> blockGreys(const QImage& image, int side) {
    // The averages come row by row from the top left. Pixels that do not fill a block at the right
    // or lower edge are left out: an image of 794 by 1123 with a side of 8 gives 99 by 140 blocks.
    // Two images must have the same size for their lists to match.
    std::vector<double> blocks;
    for (int by = 0; by + side <= image.height(); by += side)
        for (int bx = 0; bx + side <= image.width(); bx += side) {
            double sum = 0;
            for (int y = by; y < by + side; ++y)
                for (int x = bx; x < bx + side; ++x)
                    sum += qGray(image.pixel(x, y));
            blocks.push_back(sum / (side * side));
        }
    return blocks;
}

// Columns of an image without a pixel darker than light grey.
int whiteColumns(const QImage& image, int from, int to) {
    // Counts from the first column up to, but not including, the last one given. So a result equal
    // to the width of the range means that all of it is white.
    int white = 0;
    for (int x = from; x < to; ++x) {
        bool clear = true;
        // The inner loop ends at the first pixel of grey level 240 or below, since one is enough
        // to rule the column out.
        for (int y = 0; y < image.height() && clear; ++y)
            clear = qGray(image.pixel(x, y)) > 240;
        white += clear ? 1 : 0;
    }
    return white;
}

// The command line's form of the chart that fillChart() sets up in the test process.
const QStringList TestChart = {Anna,        QStringLiteral("--person=Ben;24;12;1899"),
                               "--days",    "40",
                               "--from",    "1996-01-20",
                               "--current", "1996-01-30"};

// The file from the program must equal, pixel for pixel, what the chart window draws in this
// process at the same size. So the export has no drawing of its own that could drift away from the
// window.
TEST_F(CommandLineTest, ExportedPngIsThePaintingOfTheChartWindow) {
    const QStringList chart = {Anna,        QStringLiteral("--person=Ben;24;12;1899"),
                               "--days",    "40",
                               "--from",    "1996-01-20",
                               "--current", "1996-01-30"};
    // The two rounds differ in shape as well as in colour, so a size that was ignored or swapped
    // would be noticed.
    for (const auto& [size, mono] :
         {std::pair{QSize(640, 480), false}, std::pair{QSize(1000, 300), true}}) {
        SCOPED_TRACE(mono ? "black and white" : "colour");
        QStringList arguments =
            QStringList{"--export", "c.png", "--size",
                        QStringLiteral("%1x%2").arg(size.width()).arg(size.height())} +
            chart;
        if (mono)
            arguments << QStringLiteral("--mono");
        const Result result = cyclarin(arguments);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const QImage exported =
            QImage(file(QStringLiteral("c.png"))).convertToFormat(QImage::Format_RGB32);
        // Checked first, so a wrong size is reported as such and not as a difference in the
        // pixels.
        ASSERT_EQ(exported.size(), size);
        EXPECT_TRUE(exported == windowPainting(size, !mono));
    }
    // Puts the display options back, so that black and white does not carry over into later tests.
    TestState::reset();
}

TEST_F(CommandLineTest, NamesGoOnTheBandsOfEveryExportOnlyWhenAskedFor) {
    // No size is given, so this also checks the default of 640 by 480.
    const Result png = cyclarin(QStringList{"--export", "c.png", "--names"} + TestChart);
    ASSERT_EQ(png.status, 0) << png.err.toStdString();
    const QImage exported =
        QImage(file(QStringLiteral("c.png"))).convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(exported == windowPainting(QSize(640, 480), true, true));
    // The same picture must differ from the one without names; otherwise the check above would
    // hold even if names were not drawn at all.
    EXPECT_FALSE(exported == windowPainting(QSize(640, 480), true, false));
    TestState::reset();

    for (const QString& name : {QStringLiteral("c.svg"), QStringLiteral("c.pdf")}) {
        for (const bool names : {true, false}) {
            // TestChart is added to a new list each time, so --names from one round is not left
            // over in the next.
            QStringList arguments = QStringList{"--export", name} + TestChart;
            if (names)
                arguments << QStringLiteral("--names");
            ASSERT_EQ(cyclarin(arguments).status, 0);
            // Ben's name is on the page's title as well; Anna's only on her band.
            const QString text =
                name.endsWith(QLatin1String(".svg"))
                    ? QString::fromUtf8(run.directory.read(name))
                    : tool(QStringLiteral("pdftotext"), {file(name), QStringLiteral("-")});
            // In an SVG the name occurs once with names and not at all without. A PDF has one more
            // in its title, so it gives 2 and 1.
            EXPECT_EQ(text.count(QStringLiteral("Ben")),
                      (names ? 1 : 0) + (name.endsWith(QLatin1String(".pdf")) ? 1 : 0))
                << name.toStdString();
        }
    }
    // Never stored: the program's own settings know nothing of it.
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("CYC.INI"))));
}

// Pixels of each colour in an image.
int pixelsOf(const QImage& image, QRgb colour) {
    // The top byte is set on both sides, so transparency plays no part and only red, green and
    // blue are compared. The match is exact: blended pixels at the edge of a line do not count.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) | 0xff000000) == (colour | 0xff000000) ? 1 : 0;
    return count;
}

TEST_F(CommandLineTest, SafePaletteDrawsTheCyclesInItsColours) {
    // The first list holds four colours that may occur only with the safe palette.
    const QRgb safe[] = {qRgb(0xD5, 0x5E, 0x00), qRgb(0x00, 0x9E, 0x73), qRgb(0xE6, 0x9F, 0x00),
                         qRgb(0x00, 0x72, 0xB2)};
    const QRgb standard[] = {qRgb(0, 128, 0), qRgb(255, 255, 0), qRgb(0, 0, 255)};
    // The empty name means that the option is left out, which must give the same colours as
    // "standard".
    for (const char* palette : {"safe", "standard", ""}) {
        SCOPED_TRACE(palette);
        QStringList arguments = QStringList{"--export", "c.png"} + TestChart;
        if (*palette)
            arguments << QStringLiteral("--palette") << QLatin1String(palette);
        ASSERT_EQ(cyclarin(arguments).status, 0);
        const QImage image(file(QStringLiteral("c.png")));
        const bool isSafe = QLatin1String(palette) == QLatin1String("safe");
        // Each colour must be there with its own palette and absent with the other, so a mixture
        // of the two fails as well.
        for (QRgb colour : safe)
            EXPECT_EQ(pixelsOf(image, colour) > 0, isSafe) << std::hex << colour;
        // Red stays for the weekend labels in either.
        for (QRgb colour : standard)
            EXPECT_EQ(pixelsOf(image, colour) > 0, !isSafe) << std::hex << colour;
    }
    // The printed page too; never stored.
    ASSERT_EQ(cyclarin(QStringList{"--export", "c.pdf", "--palette", "safe"} + TestChart).status,
              0);
    // Smoothing is switched off for text and lines, because blended edges would hide the exact
    // colours that pixelsOf() looks for. With -singlefile the output is named page.png, without a
    // page number.
    tool(QStringLiteral("pdftoppm"),
         {"-png", "-singlefile", "-r", "40", "-aa", "no", "-aaVector", "no",
          file(QStringLiteral("c.pdf")), file(QStringLiteral("page"))});
    const QImage page(file(QStringLiteral("page.png")));
    // One colour of each palette is enough here: the green of the chosen one must be on the page
    // and the standard green must not.
    EXPECT_GT(pixelsOf(page, safe[1]), 0);
    EXPECT_EQ(pixelsOf(page, standard[0]), 0);
    EXPECT_FALSE(QFileInfo::exists(file(QStringLiteral("CYC.INI"))));
}

// The page drawn as a picture is compared with the PDF rendered by another program. A4 is 210 by
// 297 mm, which at 96 pixels to the inch gives 793.7 by 1122.5, rounded to 794 by 1123. Letter is
// 8.5 by 11 inches and gives exactly 816 by 1056.
TEST_F(CommandLineTest, PageLayoutPictureIsThePrintedPageKeptInShape) {
    // Without a size the picture has the paper's shape at 96 pixels to the inch, and it
    // shows what the printed page on that paper shows, rendered at the same size.
    for (const auto& [paper, size] :
         {std::pair{"A4", QSize(794, 1123)}, std::pair{"Letter", QSize(816, 1056)}}) {
        SCOPED_TRACE(paper);
        // Both exports share these arguments, so paper, names and chart cannot differ between
        // them.
        const QStringList common = QStringList{"--paper", paper, "--names"} + TestChart;
        ASSERT_EQ(cyclarin(QStringList{"--export", "c.png", "--layout", "page"} + common).status,
                  0);
        ASSERT_EQ(cyclarin(QStringList{"--export", "c.pdf"} + common).status, 0);
        // The PDF is scaled to exactly the size of the picture, so that blocks with the same index
        // cover the same part of the page.
        tool(QStringLiteral("pdftoppm"),
             {"-png", "-singlefile", "-scale-to-x", QString::number(size.width()), "-scale-to-y",
              QString::number(size.height()), file(QStringLiteral("c.pdf")),
              file(QStringLiteral("printed"))});
        const QImage picture(file(QStringLiteral("c.png")));
        const QImage printed(file(QStringLiteral("printed.png")));
        // Equal sizes give lists of equal length, which the loop below relies on when it uses one
        // index for both.
        ASSERT_EQ(picture.size(), size);
        ASSERT_EQ(printed.size(), size);
        // Block by block within a few grey levels: the same frame, grid, labels, curves,
        // names, legend and title in the same places.
        const std::vector<double> ours = blockGreys(picture, 8);
        const std::vector<double> theirs = blockGreys(printed, 8);
        double largest = 0, total = 0;
        // Two renderers smooth edges differently, so equal pixels cannot be asked for. The largest
        // difference catches a part that is missing or moved in one place, and the mean catches a
        // small shift over the whole page.
        for (std::size_t i = 0; i < ours.size(); ++i) {
            largest = std::max(largest, std::abs(ours[i] - theirs[i]));
            total += std::abs(ours[i] - theirs[i]);
        }
        EXPECT_LT(largest, 60.0);
        EXPECT_LT(total / ours.size(), 4.0);
    }

    // At another shape the page stands in the middle, with white margins beside or above.
    const auto margins = [this](const QString& size) {
        // Exports the page at the given size and reads it back. The file name is used again for
        // each size, so the picture is loaded before the next call.
        EXPECT_EQ(cyclarin(QStringList{"--export", "m.png", "--layout", "page", "--size", size} +
                           TestChart)
                      .status,
                  0);
        return QImage(file(QStringLiteral("m.png")));
    };
    // At a height of 500 an A4 sheet is 500 * 210 / 297 = 354 wide, which leaves 273 on each side.
    // With 5 % of the sheet, about 17 pixels, the first drawn column comes after 290.
    const QImage wide = margins(QStringLiteral("900x500"));
    ASSERT_EQ(wide.size(), QSize(900, 500));
    // The sheet is 354 wide; its picture area begins 5 % in.
    EXPECT_EQ(whiteColumns(wide, 0, 290), 290);
    EXPECT_EQ(whiteColumns(wide, 610, 900), 290);
    // The middle must not be mostly white as well, or an empty picture would pass the two checks
    // before.
    EXPECT_LT(whiteColumns(wide, 300, 600), 200);
    // Turned by a quarter, so that the margins above and below become columns and the same count
    // can be used. At a width of 300 the sheet is 424 high, which leaves 238 at each end; 230
    // stays within that.
    const QImage high = margins(QStringLiteral("300x900")).transformed(QTransform().rotate(90));
    EXPECT_EQ(whiteColumns(high, 0, 230), 230);
    EXPECT_EQ(whiteColumns(high, 670, 900), 230);

    // The SVG of the page holds its title; a PDF as on screen has no title but the
    // window's labels, on a page of the picture's size.
    ASSERT_EQ(cyclarin(QStringList{"--export", "p.svg", "--layout", "page"} + TestChart).status, 0);
    EXPECT_TRUE(run.directory.read(QStringLiteral("p.svg")).contains("Biorhythm chart for: "));
    ASSERT_EQ(cyclarin(QStringList{"--export", "s.pdf", "--layout", "screen", "--size", "960x480"} +
                       TestChart)
                  .status,
              0);
    const QString pdf = file(QStringLiteral("s.pdf"));
    // The text is taken out of the PDF, so the month label must be there as text. The 40 days from
    // 20 January reach into February, which is why that month is named.
    const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_FALSE(text.contains(QStringLiteral("Biorhythm chart for"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("February 1996"))) << text.toStdString();
    // 960 by 480 pixels at 96 to the inch are 10 by 5 inches, and at 72 points to the inch that
    // makes 720 by 360.
    EXPECT_TRUE(tool(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("720 x 360 pts")));
}

TEST_F(CommandLineTest, ExportedSvgIsTheChartAsVectorsInTheChosenLanguage) {
    const Result result = cyclarin({"--export", "c.svg", Anna, "--size", "800x300", "--from",
                                    "1996-01-20", "--language", "de"});
    ASSERT_EQ(result.status, 0) << result.err.toStdString();
    // Reading the file with Qt's own SVG renderer shows that it is well formed and that its view
    // box has the size asked for, starting at zero.
    QSvgRenderer svg(file(QStringLiteral("c.svg")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 800, 300));
    const QByteArray text = run.directory.read(QStringLiteral("c.svg"));
    EXPECT_TRUE(text.contains("Januar 1996"));
    // With the angle brackets the label must be the whole content of an element, so "Fr" inside a
    // longer word does not count.
    EXPECT_TRUE(text.contains(">Fr<"));
    // Either element shows that the curves are lines and not an embedded picture.
    EXPECT_TRUE(text.contains("<polyline") || text.contains("<path"));
}

struct PagePixels {
    int darkGreen = 0; // the emotional curve's colour
    int coloured = 0;  // any colour but grey
};

// The page rendered small, counted.
PagePixels pagePixels(const QString& pdf, const QString& prefix) {
    // 40 dots to the inch keep the image small, which is enough for finding out whether a colour
    // occurs. The tool adds .png to the prefix.
    tool(QStringLiteral("pdftoppm"),
         {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
          QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    PagePixels count;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The limits leave room for the smoothing of edges: a pure (0, 128, 0) passes, and so
            // do somewhat lighter or darker greens, while yellow fails on its red part.
            count.darkGreen += c.green() > 90 && c.red() < 60 && c.blue() < 60 ? 1 : 0;
            // The distance between the strongest and the weakest of the three parts is 0 for pure
            // grey. Up to 8 still counts as grey, to allow for rounding when the page is rendered.
            const int spread =
                std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()});
            count.coloured += spread > 8 ? 1 : 0;
        }
    return count;
}

// The first round leaves the paper out and must get A4; the second asks for letter, German and
// black and white. Title and legend are looked up as text, which checks the language on the
// printed page.
TEST_F(CommandLineTest, ExportedPdfIsThePrintedPageOnTheChosenPaper) {
    for (const auto& [paper, pageSize, language, mono, heading, legend] :
         {std::tuple{"", "(A4)", "en", false, "Biorhythm chart for: Anna, Ben.", "Intuitional"},
          std::tuple{"letter", "(letter)", "de", true, "Biorhythmus-Diagramm für: Anna, Ben.",
                     "Intuitiv"}}) {
        SCOPED_TRACE(paper);
        QStringList arguments{"--export",   "c.pdf", Anna, "--person=Ben;24;12;1899",
                              "--language", language};
        // An empty name means that the option is not passed at all, so that the default is tested.
        if (*paper)
            arguments << QStringLiteral("--paper") << QLatin1String(paper);
        if (mono)
            arguments << QStringLiteral("--mono");
        const Result result = cyclarin(arguments);
        ASSERT_EQ(result.status, 0) << result.err.toStdString();
        const QString pdf = file(QStringLiteral("c.pdf"));
        const QString text = tool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QString::fromUtf8(heading))) << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(legend))) << text.toStdString();
        const QString info = tool(QStringLiteral("pdfinfo"), {pdf});
        // pdfinfo adds the name of a known paper size in brackets after the measures, so the name
        // stands for width and height together.
        EXPECT_TRUE(info.contains(QLatin1String(pageSize))) << info.toStdString();
        // Black and white prints the curves in line types and every colour
        // in grey, as a grey printer does.
        const PagePixels pixels = pagePixels(pdf, file(QStringLiteral("page")));
        if (mono) {
            // Without colour no pixel may show any, neither the green of a curve nor any other. In
            // the colour round the green must occur.
            EXPECT_EQ(pixels.darkGreen, 0);
            EXPECT_EQ(pixels.coloured, 0);
        } else {
            EXPECT_GT(pixels.darkGreen, 0);
        }
        // Removed so that the next round cannot read the PDF of this one.
        QFile::remove(pdf);
    }
}

} // namespace
