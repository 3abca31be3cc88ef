// SPDX-License-Identifier: GPL-3.0-or-later
// The program in a real window on an X server, driven by the real pointer
// and keyboard through xdotool. Only runs when CYCLARIN_TEST_DISPLAY names
// a display (scripts/test.sh starts one).

#include "platform/files/profilestore.h"
#include "platform/window/windowposition.h"
#include "programrun.h"

#include <QImage>
#include <QStandardPaths>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Where the tests place the window: away from the top left corner, where
// program windows of other tests open, so that screenshots show ours only.
// Desktop coordinates, y up.
constexpr int WindowX = 630, WindowY = 24, WindowWidth = 640, WindowHeight = 480;
// The crops below depend on these heights matching the program's layout. In a 480 high window the
// chart is rows 46 to 453, which is 480 - 46 - 26 = 408 rows, and the status line is the last 26.
constexpr int ToolbarHeight = 46, StatusLineHeight = 26;

const QString Cyclarin = QStringLiteral("Cyclarin");

// Only one test at a time may own the display's pointer and keyboard
// focus, even when ctest runs several test programs at once.
class DisplayLock {
public:
    // Blocks until the display is free, so the test that holds the object has the pointer and
    // focus for the object's whole life. The lock is tied to a file named after the display, so
    // tests on different displays do not wait for each other.
    explicit DisplayLock(const QString& display) {
        // A slash in the display name would otherwise be taken as a directory separator in the
        // path. The display ":99" gives the file "cyclarin-window-test_99.lock".
        QString name = display;
        name.replace(QLatin1Char(':'), QLatin1Char('_'))
            .replace(QLatin1Char('/'), QLatin1Char('_'));
        const QByteArray path = QFile::encodeName(
            QDir(QDir::tempPath())
                .filePath(QStringLiteral("cyclarin-window-test") + name + QStringLiteral(".lock")));
        // The lock belongs to the open file, not to the process. Without O_CLOEXEC, the program
        // and the tools started by a test would inherit the descriptor, and a child that outlives
        // the test would keep the display locked.
        fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    // Closing the descriptor releases the lock. The file itself stays: if it were deleted, a
    // waiting process could lock the old file while a newcomer locks a new one of the same name.
    ~DisplayLock() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    DisplayLock(const DisplayLock&) = delete;
    DisplayLock& operator=(const DisplayLock&) = delete;

private:
    int fd_ = -1;
};

// Runs one program per test against a profile in the test's own run directory. The order matters:
// storeProfile() writes CYC.INI, start() launches the program and sets window_, and only then can
// keys, pointer moves and screenshots be aimed at it. Since the program reacts in its own time,
// tests poll with waitFor() or chartWhen() instead of looking once. savedProfile() then reads back
// what the program wrote.
class WindowTest : public ::testing::Test {
protected:
    // A skip here leaves SetUp at once and the test body does not run. TearDown still does, with a
    // program that was never started.
    void SetUp() override {
        display_ = qEnvironmentVariable("CYCLARIN_TEST_DISPLAY");
        if (display_.isEmpty())
            GTEST_SKIP() << "CYCLARIN_TEST_DISPLAY is not set; scripts/test.sh starts an X server";
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "xdotool is not installed";
        // Taken after the checks, so a test that will be skipped does not queue for the display.
        lock_ = std::make_unique<DisplayLock>(display_);
        // The pointer rests outside every program window until a test moves it.
        tool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("1015")});
    }

    void TearDown() override {
        // The program must be gone before the fixture is destroyed. lock_ is the last member and
        // so is destroyed first, and a window still open then would be on the display when the
        // next test starts.
        if (program_.state() != QProcess::NotRunning) {
            program_.kill();
            program_.waitForFinished(10000);
        }
    }

    static void requireScreenshots() {
        if (QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty())
            GTEST_SKIP() << "ImageMagick's import is not installed";
    }

    // Runs a tool on the test display; its standard output, or nothing when
    // it failed or hung.
    std::optional<QByteArray> run(const QString& program, const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Replaces the DISPLAY inherited from the caller, so that clicks and keys do not go to the
        // desktop of whoever runs the tests.
        env.insert(QStringLiteral("DISPLAY"), display_);
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        // This is false for a tool that could not be started as well as for one that hangs, so
        // both end as nullopt. The second wait collects the killed process.
        if (!process.waitForFinished(15000)) {
            process.kill();
            process.waitForFinished(5000);
            return std::nullopt;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        // Success with no output gives an empty array, not nullopt, so a caller that needs text
        // has to check for both.
        return process.readAllStandardOutput();
    }

    std::optional<QByteArray> tool(const QStringList& arguments) const {
        return run(QStringLiteral("xdotool"), arguments);
    }

    // The profile as the user left it, with the window placed for the test.
    void storeProfile(const std::function<void(ProfileStore&)>& fill) {
        ProfileStore store;
        store.open(run_.directory.file(QStringLiteral("CYC.INI")));
        WindowPosition position;
        position.x = WindowX;
        position.y = WindowY;
        position.cx = WindowWidth;
        position.cy = WindowHeight;
        store.writeBlock(Cyclarin, QStringLiteral("MainPos"), position.toRecord());
        store.writeNumber(Cyclarin, QStringLiteral("LegendVisible"), 0);
        // Runs after the defaults are written, so a test can overwrite them.
        fill(store);
        store.close();
    }

    static void storePerson(ProfileStore& store, int slot, int day, int month, int year,
                            const QString& name) {
        // The slot number ends each key: slot 2 writes LDay2, LMonth2, LYear2 and Name2.
        const QString k = QString::number(slot);
        store.writeNumber(Cyclarin, QStringLiteral("LDay") + k, day);
        store.writeNumber(Cyclarin, QStringLiteral("LMonth") + k, month);
        store.writeNumber(Cyclarin, QStringLiteral("LYear") + k, year);
        store.writeText(Cyclarin, QStringLiteral("Name") + k, name);
    }

    // Starts the program and finds its main window once it is mapped. A
    // program that ends first fails the test at once, with what it said.
    void start() {
        // The assertions return only from this method. Callers wrap it in ASSERT_NO_FATAL_FAILURE
        // so that the test stops too, since nothing after it works without window_.
        run_.start(program_);
        ASSERT_TRUE(program_.waitForStarted(10000));
        const QString pid = QString::number(program_.processId());
        bool ended = false;
        ASSERT_TRUE(waitFor(
            [&] {
                // Looks without blocking. Returning true for a program that has ended stops the
                // polling early instead of using up the 60 seconds, and the flag tells this case
                // from a window that was found.
                if (program_.waitForFinished(0)) {
                    ended = true;
                    return true;
                }
                // With --all a window must match both the process id and the name. Otherwise
                // either one would do, and the window of another running copy could be picked.
                const auto found =
                    tool({QStringLiteral("search"), QStringLiteral("--all"),
                          QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                          QStringLiteral("--name"), QStringLiteral("^Cyclarin")});
                if (!found || found->trimmed().isEmpty())
                    return false;
                // The search prints one window id per line, and the first one is used from here
                // on.
                window_ = QString::fromLatin1(found->trimmed().split('\n').first());
                return true;
            },
            60000))
            << "the program shows no window";
        ASSERT_FALSE(ended) << "the program ended before it showed a window, "
                            << (program_.exitStatus() == QProcess::CrashExit ? "killed by signal "
                                                                             : "with status ")
                            << program_.exitCode() << ":\n"
                            << program_.readAllStandardError().constData();
    }

    // Gives an empty string when the tool fails, so a polling caller sees a title that does not
    // match yet and tries again.
    QString windowName() const {
        const auto name = tool({QStringLiteral("getwindowname"), window_});
        return name ? QString::fromUtf8(name->trimmed()) : QString();
    }

    // Focuses the window first: without a window manager nobody else does,
    // and a program another test starts may take the focus.
    void press(const QStringList& keys) const {
        // Focusing and typing are chained in one xdotool call, and --sync holds back the keys
        // until the window has the focus. --clearmodifiers keeps a modifier that is still held
        // down from changing their meaning, and the delay puts 60 ms between keystrokes.
        ASSERT_TRUE(
            tool(QStringList{QStringLiteral("windowfocus"), QStringLiteral("--sync"), window_,
                             QStringLiteral("key"), QStringLiteral("--clearmodifiers"),
                             QStringLiteral("--delay"), QStringLiteral("60")} +
                 keys))
            << "xdotool could not type " << keys.join(QLatin1Char(' ')).toStdString();
    }

    // Coordinates count from the window's top left corner with y down, unlike WindowY, which
    // counts up.
    void movePointer(int x, int y) const {
        ASSERT_TRUE(tool({QStringLiteral("mousemove"), QStringLiteral("--window"), window_,
                          QString::number(x), QString::number(y)}));
    }

    // Moving and clicking in one call leaves no gap in which the pointer could be moved elsewhere.
    // Button 1 is the left one.
    void click(int x, int y) const {
        ASSERT_TRUE(tool({QStringLiteral("mousemove"), QStringLiteral("--window"), window_,
                          QString::number(x), QString::number(y), QStringLiteral("click"),
                          QStringLiteral("1")}));
    }

    QImage screenshot() const {
        const auto png = run(QStringLiteral("import"),
                             {QStringLiteral("-window"), window_, QStringLiteral("png:-")});
        // The fixed format makes pixels comparable with qRgb() values and with other shots,
        // whatever kind of PNG the tool wrote. A failed capture or unreadable data gives a null
        // image.
        return png ? QImage::fromData(*png, "PNG").convertToFormat(QImage::Format_RGB32) : QImage();
    }

    static QImage chartArea(const QImage& shot) {
        // Copies full width from below the toolbar, using the size of the shot itself: a 640x480
        // shot gives 640x408.
        return shot.copy(0, ToolbarHeight, shot.width(),
                         shot.height() - ToolbarHeight - StatusLineHeight);
    }

    static QImage statusLineArea(const QImage& shot) {
        return shot.copy(0, shot.height() - StatusLineHeight, shot.width(), StatusLineHeight);
    }

    // Compares each pixel with the top left one. An image without pixels counts as uniform, so
    // settledChart() does not take it for a painted chart.
    static bool isUniform(const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != image.pixel(0, 0))
                    return false;
        return true;
    }

    // Counts pure blue only. Blended shades at the edges of smoothed text do not count, so callers
    // test for zero or more than zero, not for an amount.
    static int bluePixels(const QImage& image) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(0, 0, 255))
                    ++count;
        return count;
    }

    // The chart once it is painted and stays as it is.
    QImage settledChart() const {
        // Kept outside the condition so that each look is compared with the one before. The first
        // look cannot settle because previous is still null, so at least two equal looks are
        // needed, and a chart of one colour is refused as not painted yet.
        QImage previous;
        return chartWhen([&](const QImage& chart) {
            const bool settled = chart == previous && !isUniform(chart);
            previous = chart;
            return settled;
        });
    }

    // Waits until the chart looks as the condition wants; the last look.
    QImage chartWhen(const std::function<bool(const QImage&)>& wanted) const {
        // Holds the latest look even when the condition was never met, so callers must check the
        // result again. It stays null if no screenshot succeeded.
        QImage chart;
        waitFor([&] {
            const QImage shot = screenshot();
            if (shot.isNull())
                return false;
            chart = chartArea(shot);
            return wanted(chart);
        });
        return chart;
    }

    // True only for a normal end with status 0 within 20 seconds. A program still running after
    // that is left for TearDown to kill.
    bool waitForExit() {
        if (!program_.waitForFinished(20000))
            return false;
        return program_.exitStatus() == QProcess::NormalExit && program_.exitCode() == 0;
    }

    // Opens the file anew at each call, so that a polling test can see what the program has
    // written in the meantime.
    std::unique_ptr<ProfileStore> savedProfile() const {
        auto store = std::make_unique<ProfileStore>();
        store->open(run_.directory.file(QStringLiteral("CYC.INI")));
        return store;
    }

    int windowWidth() const {
        const auto geometry = tool({QStringLiteral("getwindowgeometry"), window_});
        if (!geometry)
            return 0;
        // "  Geometry: 640x480"
        const int at = geometry->indexOf("Geometry: ");
        // The label is 10 characters long, so the text after it starts "640x480", and the part
        // before the x gives 640. Any failure gives 0.
        return at < 0 ? 0 : geometry->mid(at + 10).split('x').first().toInt();
    }

    // Declared before program_ and so destroyed after it: the run directory outlives the process
    // object that works in it.
    ProgramRun run_{ProgramRun::Screen::TestDisplay};
    QProcess program_;
    // The X window id as text, set by start(). Methods that aim at the window need it.
    QString window_;

private:
    QString display_;
    std::unique_ptr<DisplayLock> lock_;
};

// Polls the title, as the window may be mapped before its final title is set. The last title seen
// is kept for the failure message.
TEST_F(WindowTest, TitleNamesTheStoredPersons) {
    storeProfile([](ProfileStore& store) {
        storePerson(store, 1, 7, 3, 1961, QStringLiteral("Anna Berg"));
        storePerson(store, 2, 24, 12, 1999, QStringLiteral("Ben Kurz"));
    });
    ASSERT_NO_FATAL_FAILURE(start());

    QString title;
    EXPECT_TRUE(waitFor([&] {
        title = windowName();
        return title == QStringLiteral("Cyclarin - Anna Berg, Ben Kurz");
    })) << title.toStdString();
}

TEST_F(WindowTest, PlusAndMinusKeysChangeTheStoredNumberOfDays) {
    storeProfile(
        [](ProfileStore& store) { store.writeNumber(Cyclarin, QStringLiteral("NumDays"), 40); });
    ASSERT_NO_FATAL_FAILURE(start());

    // Two steps up and one down from 40 give 41, which differs from the stored value and also from
    // the fallback 0 used when the key is missing.
    press({QStringLiteral("plus"), QStringLiteral("plus"), QStringLiteral("minus")});
    press({QStringLiteral("alt+F4")});

    // The profile may be read only after the program has ended, since closing is what writes it
    // here.
    ASSERT_TRUE(waitForExit());
    EXPECT_EQ(savedProfile()->readNumber(Cyclarin, QStringLiteral("NumDays"), 0), 41);
}

// The profile is saved a few seconds after a change, so a killed program
// keeps it.
TEST_F(WindowTest, AChangeIsSavedSoonWithoutWaitingForTheEnd) {
    storeProfile(
        [](ProfileStore& store) { store.writeNumber(Cyclarin, QStringLiteral("NumDays"), 40); });
    ASSERT_NO_FATAL_FAILURE(start());

    press({QStringLiteral("plus")});
    EXPECT_TRUE(waitFor([&] {
        return savedProfile()->readNumber(Cyclarin, QStringLiteral("NumDays"), 0) == 41;
    })) << run_.directory.read(QStringLiteral("CYC.INI")).constData();
    // A kill gives the program no chance to save on its way out, so the value read afterwards must
    // come from the earlier save.
    program_.kill();
    program_.waitForFinished(10000);

    EXPECT_EQ(savedProfile()->readNumber(Cyclarin, QStringLiteral("NumDays"), 0), 41);
    // No side file may remain next to the profile after a save. The ? demands at least one more
    // character, so CYC.INI itself does not match, and names with a leading dot are listed only
    // with QDir::Hidden.
    const QStringList left =
        QDir(run_.directory.path())
            .entryList({QStringLiteral("CYC.INI?*"), QStringLiteral(".CYC.INI*")},
                       QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
}

TEST_F(WindowTest, ArrowAndHomeKeysMoveTheRange) {
    requireScreenshots();
    storeProfile([](ProfileStore& store) {
        storePerson(store, 1, 7, 3, 1961, QStringLiteral("Anna Berg"));
    });
    ASSERT_NO_FATAL_FAILURE(start());
    // The reference picture for the whole test. Later looks are compared with it pixel by pixel,
    // so it must not be taken while the chart is still being painted.
    const QImage atToday = settledChart();
    ASSERT_FALSE(atToday.isNull());

    // Today's range opens with today a quarter from the left: one day on
    // and back is the same picture, a block on and Home again too.
    press({QStringLiteral("Right")});
    // The repaint follows the key press after some delay, so this waits for a picture that differs
    // from the reference.
    const QImage oneDayOn = chartWhen([&](const QImage& chart) { return chart != atToday; });
    EXPECT_NE(oneDayOn, atToday);

    press({QStringLiteral("Left")});
    EXPECT_EQ(chartWhen([&](const QImage& chart) { return chart == atToday; }), atToday);

    press({QStringLiteral("ctrl+Right")});
    const QImage blockOn = chartWhen([&](const QImage& chart) { return chart != atToday; });
    EXPECT_NE(blockOn, atToday);
    // Shows that the block step is not just the single day step again.
    EXPECT_NE(blockOn, oneDayOn);

    press({QStringLiteral("Home")});
    EXPECT_EQ(chartWhen([&](const QImage& chart) { return chart == atToday; }), atToday);
}

TEST_F(WindowTest, LeftClickOnTheChartMovesTheCurrentDay) {
    requireScreenshots();
    constexpr int Days = 40;
    storeProfile([](ProfileStore& store) {
        store.writeNumber(Cyclarin, QStringLiteral("NumDays"), Days);
        storePerson(store, 1, 7, 3, 1961, QStringLiteral("Anna Berg"));
    });
    ASSERT_NO_FATAL_FAILURE(start());
    const QImage atToday = settledChart();
    ASSERT_FALSE(atToday.isNull());

    // Today is column Days / 4; a column is width / days + 1 wide.
    const int column = windowWidth() / Days + 1;
    // At 640 wide a column is 640 / 40 + 1 = 17 pixels. An unknown width of 0 would give 0 / 40 +
    // 1 = 1, which stops the test here.
    ASSERT_GT(column, 1);
    const int y = ToolbarHeight + (WindowHeight - ToolbarHeight - StatusLineHeight) / 2;
    // Half a column is added to hit the middle: 20 * 17 + 8 = 348 is inside column 20. The height
    // is 46 + 408 / 2 = 250, the middle of the chart.
    click(20 * column + column / 2, y);
    EXPECT_NE(chartWhen([&](const QImage& chart) { return chart != atToday; }), atToday);

    // Column 40 / 4 = 10, at x = 10 * 17 + 8 = 178, is where today was at the start, so the first
    // picture must come back.
    click(Days / 4 * column + column / 2, y);
    EXPECT_EQ(chartWhen([&](const QImage& chart) { return chart == atToday; }), atToday);
}

TEST_F(WindowTest, HoveringAToolbarButtonShowsItsHintInBlue) {
    requireScreenshots();
    storeProfile([](ProfileStore&) {});
    ASSERT_NO_FATAL_FAILURE(start());
    // Called only to wait until the window is painted; the chart itself is not needed.
    settledChart();
    const QImage before = screenshot();
    ASSERT_FALSE(before.isNull());
    // With no blue before the pointer moves, any blue found later must have appeared since.
    EXPECT_EQ(bluePixels(statusLineArea(before)), 0);

    // The People button: x 10 to 50, 3 to 43 above the strip's bottom edge.
    movePointer(30, ToolbarHeight - 23);

    int blue = 0;
    EXPECT_TRUE(waitFor([&] {
        const QImage shot = screenshot();
        blue = shot.isNull() ? 0 : bluePixels(statusLineArea(shot));
        return blue > 0;
    })) << "no blue hint in the status line";
}

TEST_F(WindowTest, ClosingWritesTheSettingsAndTheRegister) {
    // The register has to be in place before the program starts. It holds two persons while the
    // profile names only one of them, so the test can tell what is written to which file.
    run_.directory.write(QStringLiteral("CYC.DAT"),
                         "Anna Berg;7;3;1961;\r\nBen Kurz;24;12;1999;\r\n");
    storeProfile([](ProfileStore& store) {
        store.writeNumber(Cyclarin, QStringLiteral("NumDays"), 50);
        store.writeNumber(Cyclarin, QStringLiteral("InColor"), 0);
        storePerson(store, 1, 24, 12, 1999, QStringLiteral("Ben Kurz"));
    });
    ASSERT_NO_FATAL_FAILURE(start());
    // Waits until the stored person shows in the title, so that the window is not closed before
    // the profile has been taken in.
    ASSERT_TRUE(waitFor([&] { return windowName() == QStringLiteral("Cyclarin - Ben Kurz"); }));

    press({QStringLiteral("alt+F4")});
    ASSERT_TRUE(waitForExit());

    // Keeps the store alive for the reference and for the lambda below, which both use it to the
    // end of the test.
    const std::unique_ptr<ProfileStore> stored = savedProfile();
    const ProfileStore& saved = *stored;
    const auto block =
        saved.readBlock(Cyclarin, QStringLiteral("MainPos"), WindowPosition::RecordSize);
    ASSERT_TRUE(block.has_value());
    const auto position = WindowPosition::fromRecord(*block);
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(position->x, WindowX);
    EXPECT_EQ(position->y, WindowY);
    EXPECT_EQ(position->cx, WindowWidth);
    EXPECT_EQ(position->cy, WindowHeight);

    // The fallback -1 tells a missing key from a stored 0, which several of the checks expect.
    const auto number = [&](const QString& key) { return saved.readNumber(Cyclarin, key, -1); };
    EXPECT_EQ(number(QStringLiteral("LegendVisible")), 0);
    // This test never stored these nine keys, nor Language or the Show keys below, so the program
    // itself must have written them.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(number(QStringLiteral("InterpretationVisible%1").arg(k)), 0) << k;
    EXPECT_EQ(number(QStringLiteral("Language")), 0);
    for (const char* key : {"ShowPhysical", "ShowEmotional", "ShowIntuitional", "ShowIntellectual"})
        EXPECT_EQ(number(QString::fromLatin1(key)), 1) << key;
    EXPECT_EQ(number(QStringLiteral("InColor")), 0);
    EXPECT_EQ(number(QStringLiteral("NumDays")), 50);
    EXPECT_EQ(number(QStringLiteral("LDay1")), 24);
    EXPECT_EQ(number(QStringLiteral("LMonth1")), 12);
    EXPECT_EQ(number(QStringLiteral("LYear1")), 1999);
    EXPECT_EQ(saved.readText(Cyclarin, QStringLiteral("Name1"), QString(), 250),
              QStringLiteral("Ben Kurz"));
    // The empty slots are written empty.
    EXPECT_EQ(saved.readText(Cyclarin, QStringLiteral("LDay2"), QStringLiteral("missing"), 250),
              QString());

    // Loading reverses the register's order; the save writes it from the front.
    EXPECT_EQ(run_.directory.read(QStringLiteral("CYC.DAT")),
              QByteArray("Ben Kurz;24;12;1999;\r\nAnna Berg;7;3;1961;\r\n"));
}

} // namespace
