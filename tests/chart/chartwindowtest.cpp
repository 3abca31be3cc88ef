// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartwindow.h"

#include "chart/chartvariables.h"
#include "core/commands.h"
#include "core/settingsprofile.h"
#include "platform/draw/recordingpresentationspace.h"
#include "platform/files/userprofile.h"
#include "platform/system/mutex.h"
#include "platform/window/popupmenu.h"
#include "platform/window/statusline.h"
#include "teststate.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

namespace {

// Drives a chart window by messages and checks what comes of it: invalidated rectangles, pixels,
// menus, the status line and the day values handed to its owner. The chart reads persons and days
// from the profile when it is built, so tests store them before calling makeChart. For a hand-over
// the values stand in one shared record; the owner copies it when told and gives the lock back.
// After a click that message is posted and needs deliverPosted, while after UM_RECOMPUTE the
// values are there at once. Profile, date and shared variables are global, so SetUp puts them into
// a known state.
const CalendarDate Today{5, 1, 1996}; // a Friday

// Items of the person menu of the built-in English module.
constexpr int AddItem = 16387;
constexpr int InterpretationItem = 16389;

// Stands in for the main window: keeps what it is sent and gives the
// value lock back as the main window does.
class Owner : public Window {
public:
    // Every message that reaches dispatch, in order of arrival, so tests can tell what was sent
    // from what is still waiting in the queue.
    std::vector<Message> messages;
    // Copies taken on arrival. The shared record is used again for the next person, so reading it
    // after the test's action would show the last hand-over alone.
    std::vector<DayValuesHandOver> handOvers;

    int count(MessageId id) const {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [id](const Message& m) { return m.id == id; }));
    }

protected:
    // The copy must be taken before the lock is released, because the record may be refilled from
    // then on. A hand-over that is never answered here would leave the lock held.
    MessageResult dispatch(const Message& message) override {
        messages.push_back(message);
        if (message.id == UM_VALUES_READY) {
            handOvers.push_back(ChartVariables::shared().handOver);
            TestState::valueLock().release();
        }
        return 0;
    }
};

class ChartWindowTest : public testing::Test {
protected:
    // The profile, the date and the national settings have to be in place before a test builds its
    // chart. The override is an environment variable and so holds for the whole process until
    // TearDown removes it.
    void SetUp() override {
        TestState::reset();
        ChartVariables::reset();
        TestState::openProfile(directory.file("CYC.INI"));
        Calendar::setTodayForTesting(Today);
        // The month first, whatever the machine's locale says.
        directory.write("user.ini", "[PM_National]\niDate=0\nsDate=/\n");
        qputenv(UserProfile::OverrideVariable, directory.file("user.ini").toLocal8Bit());
    }
    void TearDown() override {
        Calendar::setTodayForTesting(std::nullopt);
        // Presenters capture local variables of the test body by reference. These are gone by now,
        // so the presenter must not outlive the test.
        PopupMenu::setPresenter(nullptr);
        qunsetenv(UserProfile::OverrideVariable);
    }

    // Writes to the profile alone; a chart that already exists is not told, so call this before
    // makeChart.
    void storePerson(int k, int day, int month, int year, const QString& name) {
        SettingsProfile& settings = TestState::settings();
        settings.writeNumber(ProfileKey::forSlot(ProfileKey::LDay, k), day);
        settings.writeNumber(ProfileKey::forSlot(ProfileKey::LMonth, k), month);
        settings.writeNumber(ProfileKey::forSlot(ProfileKey::LYear, k), year);
        settings.writeText(ProfileKey::forSlot(ProfileKey::Name, k), name);
    }

    // The chart gets pointers to the fixture's owner and status line, which outlive a chart held
    // in a test body. The default size of 600 by 400 gives columns of 20 units with 31 days, the
    // basis of the coordinates in the tests below.
    std::unique_ptr<ChartWindow> makeChart(int width = 600, int height = 400) {
        auto chart = std::make_unique<ChartWindow>(&owner, &statusLine, TestState::texts(),
                                                   TestState::settings());
        chart->resize(width, height);
        return chart;
    }

    // Delivers what is waiting in the event queue right away, without running an event loop.
    static void deliverPosted() { QCoreApplication::sendPostedEvents(); }

    TestDirectory directory;
    Owner owner;
    StatusLine statusLine;
};

// --- loading and storing ---

TEST_F(ChartWindowTest, EmptyProfileGivesTheDefaults) {
    auto chart = makeChart();
    // A quarter of the range lies before today: 31 / 4 = 7. The chart thus begins on 29 December
    // 1995, with today in column 7 and 1 January in column 3.
    const DayNumber today = Calendar::dayNumber(Today);
    EXPECT_EQ(chart->days(), 31);
    EXPECT_EQ(chart->currentDay(), today);
    EXPECT_EQ(chart->firstDay(), today - 7);
    EXPECT_EQ(chart->personCount(), 0);
    EXPECT_EQ(chart->backgroundColor(), CLR_PALEGRAY);
}

TEST_F(ChartWindowTest, NumberOfDaysIsClampedWhenLoaded) {
    // Values outside 7 to 90 move to the nearer limit. The first day follows the clamped number,
    // in whole days: 45 / 4 = 11, 90 / 4 = 22 and 7 / 4 = 1.
    const std::vector<std::pair<const char*, int>> cases = {
        {"45", 45}, {"0", 7}, {"-3", 7}, {"6", 7}, {"90", 90}, {"91", 90}, {"5000", 90}};
    for (const auto& [stored, expected] : cases) {
        TestState::settings().writeText(ProfileKey::NumDays, stored);
        auto chart = makeChart();
        EXPECT_EQ(chart->days(), expected) << stored;
        EXPECT_EQ(chart->firstDay(), chart->currentDay() - expected / 4) << stored;
    }
}

TEST_F(ChartWindowTest, CountIsTheHighestSlotWithADay) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    storePerson(5, 12, 12, 1980, "Eva");
    auto chart = makeChart();
    // Gaps count: slots 3 and 4 are empty, yet the count is 5. A birth year of 0 marks an empty
    // slot.
    EXPECT_EQ(chart->personCount(), 5);
    EXPECT_EQ(chart->slot(5).name, "Eva");
    EXPECT_EQ(chart->birthDayNumber(5), Calendar::dayNumber({12, 12, 1980}));
    EXPECT_EQ(chart->slot(3).birth.year, 0);
    // Anna's samples are ready for drawing without a recompute.
    const double expected =
        std::sin(2 * M_PI * (chart->firstDay() - Calendar::dayNumber({7, 3, 1961})) / 23.0);
    EXPECT_NEAR(chart->samples().sample(CycleKind::Physical, 1, 0), expected, 1e-9);
}

TEST_F(ChartWindowTest, StoringWritesUsedSlotsAndEmptiesTheRest) {
    for (int k = 1; k <= 5; ++k)
        storePerson(k, k, 2, 1990, QString("P%1").arg(k));
    auto chart = makeChart();
    chart->setPersonCount(3);
    chart->setDays(60);
    chart->storeSettings();

    const SettingsProfile& settings = TestState::settings();
    const auto text = [&](const QString& key, int k) {
        // The fallback "missing" tells an absent key from an empty one. Slots 6 to 9 were never
        // stored here and must still come out as written and empty.
        return settings.readText(ProfileKey::forSlot(key, k), "missing", 256);
    };
    EXPECT_EQ(settings.readText(ProfileKey::NumDays, "", 256), "60");
    EXPECT_EQ(text(ProfileKey::LDay, 3), "3");
    EXPECT_EQ(text(ProfileKey::LMonth, 3), "2");
    EXPECT_EQ(text(ProfileKey::LYear, 3), "1990");
    EXPECT_EQ(text(ProfileKey::Name, 3), "P3");
    for (int k = 4; k <= 9; ++k)
        for (const QString& key :
             {ProfileKey::LDay, ProfileKey::LMonth, ProfileKey::LYear, ProfileKey::Name})
            EXPECT_EQ(text(key, k), "") << key.toStdString() << k;
    // Loading again must find three persons: a day left behind in slot 4 or 5 would raise the
    // count again.
    EXPECT_EQ(makeChart()->personCount(), 3);
}

// --- selecting a day ---

TEST_F(ChartWindowTest, ClickSelectsTheColumnUnderThePointer) {
    auto chart = makeChart();
    ASSERT_EQ(chart->layout().dayWidth, 20);
    chart->send(WM_BUTTON1DOWN, 0, 200);
    EXPECT_EQ(chart->currentDay(), chart->firstDay());
    // 599 / 20 = 29. Column 30 begins at x 600, just outside the window. The two heights show that
    // a click in the label strip selects a day as well.
    chart->send(WM_BUTTON1DOWN, 599, 5);
    EXPECT_EQ(chart->currentDay(), chart->firstDay() + 29);
}

TEST_F(ChartWindowTest, ClickRepaintsOnlyTheOldAndTheNewColumn) {
    auto chart = makeChart();
    std::vector<Rect> invalidated;
    chart->setInvalidationObserver([&](const Rect& r) { invalidated.push_back(r); });
    // The current day is column 7.
    chart->send(WM_BUTTON1DOWN, 250, 100);
    // 250 / 20 = 12, so columns 7 and 12 are repainted. Each rectangle is 21 wide to take in the
    // line on the column's right edge, at 160 and 260, and begins at 20, above the month labels.
    EXPECT_EQ(invalidated, (std::vector<Rect>{Rect{140, 20, 161, 400}, Rect{240, 20, 261, 400}}));

    // With the names on the bands, a name may move to the band's other corner.
    TestState::displayOptions().showNames = true;
    invalidated.clear();
    chart->send(WM_BUTTON1DOWN, 10, 100);
    EXPECT_EQ(invalidated.back(), (Rect{0, 0, 600, 400}));
}

// A click repaints two columns and the drawing leaves out what lies beside
// them; inside them every pixel must be what a full paint gives, in both
// colour modes, for neighbouring and distant columns, at the first column,
// at a month boundary (1 January is column 3) and at the clipped right
// edge. A strip uncovered through the label strip shows the month label
// that reaches into it from the left.
TEST_F(ChartWindowTest, RepaintedColumnsShowWhatAFullPaintShows) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    storePerson(3, 30, 12, 1995, "Cleo");
    auto chart = makeChart();
    // Renders the whole chart and the region alone and compares the pixels inside the region.
    // Magenta makes a pixel that was left unpainted show up as a difference.
    const auto expectSameInside = [&](const QRegion& region) {
        QImage full(chart->size(), QImage::Format_RGB32);
        chart->render(&full);
        QImage repainted(chart->size(), QImage::Format_RGB32);
        repainted.fill(Qt::magenta);
        // render places the region's top left corner at the given offset; passing that same corner
        // keeps both images in the same coordinates.
        chart->render(&repainted, region.boundingRect().topLeft(), region);
        int differing = 0;
        for (const QRect& rect : region)
            for (int y = rect.top(); y <= rect.bottom(); ++y)
                for (int x = rect.left(); x <= std::min(rect.right(), full.width() - 1); ++x)
                    differing += full.pixel(x, y) != repainted.pixel(x, y);
        EXPECT_EQ(differing, 0);
    };
    const std::pair<int, int> clicks[] = {{7, 8}, {0, 29}, {3, 4}, {2, 3}, {29, 30}};
    for (const bool inColor : {true, false}) {
        TestState::displayOptions().inColor = inColor;
        chart->setBackgroundColor(inColor ? CLR_PALEGRAY : CLR_WHITE);
        for (const auto& [from, to] : clicks) {
            SCOPED_TRACE(testing::Message() << inColor << " " << from << " " << to);
            // Set before the observer is installed, so the region holds just the rectangles of the
            // click itself.
            chart->setCurrentDay(chart->firstDay() + from);
            QRegion region;
            chart->setInvalidationObserver(
                [&](const Rect& r) { region += chart->toWidgetRect(r); });
            chart->send(WM_BUTTON1DOWN, to * chart->layout().dayWidth + 1, 100);
            // The observer refers to region, which ends with this pass of the loop, so it has to
            // go first.
            chart->setInvalidationObserver(nullptr);
            expectSameInside(region);
        }
        expectSameInside(QRegion(100, 0, 30, 400));
    }
}

// What the two columns of a click need is a small part of the drawing.
TEST_F(ChartWindowTest, RepaintingTwoColumnsDrawsOnlyWhatReachesThem) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    auto chart = makeChart();
    RecordingPresentationSpace full(600, 400);
    chart->drawChart(full);
    RecordingPresentationSpace columns(600, 400);
    // The same two spans that a click from column 7 to column 12 invalidates.
    columns.setRepaintSpans({{140, 161}, {240, 261}});
    chart->drawChart(columns);

    const auto texts = columns.callsStartingWith("CharStringAt");
    EXPECT_LT(texts.size() * 2, full.callsStartingWith("CharStringAt").size());
    // The labels of both columns are there: 5 and 10 January.
    for (const char* label : {"CharStringAt (144,42) Fr", "CharStringAt (150,26) 5",
                              "CharStringAt (244,42) We", "CharStringAt (244,26) 10"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    // Each curve keeps only the stretches over the two columns.
    const auto curves = columns.callsStartingWith("PolyLine ");
    // Two persons, two spans and four cycles: each curve is drawn once for each span.
    EXPECT_EQ(curves.size(), 2u * 2 * 4);
    // Every bracket is a point. A whole curve has 63 points, so at most 8 shows that it was cut to
    // its span.
    for (const std::string& curve : curves)
        EXPECT_LE(std::count(curve.begin(), curve.end(), '('), 8) << curve;
    // The grid too: the four separators at the columns' edges, dashed, and
    // the horizontal lines cut to the two columns.
    const auto grid = columns.callsStartingWith("PolyLineDisjoint ");
    ASSERT_EQ(grid.size(), 2u);
    // Entry 0 holds the dashed separators, entry 1 the solid lines.
    EXPECT_EQ(grid[0], "PolyLineDisjoint (140,20) (140,400) (160,20) (160,400) (240,20) (240,400) "
                       "(260,20) (260,400)");
    // Horizontal lines reach 2 units past a span on both sides: 140 - 2 = 138 and 161 + 2 = 163.
    EXPECT_NE(grid[1].find("(138,20) (163,20) (238,20) (263,20)"), std::string::npos) << grid[1];
    std::istringstream points(grid[1].substr(grid[1].find('(')));
    int x = 0, y = 0;
    char open, comma, close;
    // Reads points until the text runs out. A solid line elsewhere, such as one at 1 January, x 3
    // * 20 = 60, would fail here.
    while (points >> open >> x >> comma >> y >> close)
        EXPECT_TRUE((x >= 138 && x <= 163) || (x >= 238 && x <= 263)) << x << "," << y;
}

// The window as the screen shows it after clicks: the backing store keeps
// what earlier paints left and each click repaints two columns into it.
// Every pixel, dashes and labels included, must be what a full repaint
// gives, in both colour modes, across a month boundary (1 January is
// column 3) and at both edges.
TEST_F(ChartWindowTest, WindowAfterClicksIsWhatAFullRepaintShows) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    storePerson(3, 30, 12, 1995, "Cleo");
    auto chart = makeChart();
    chart->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart.get()));
    // Invalidating only queues a paint; several rounds let paints and what they queue in turn
    // finish before the window is read.
    const auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    for (const bool inColor : {true, false}) {
        TestState::displayOptions().inColor = inColor;
        chart->setBackgroundColor(inColor ? CLR_PALEGRAY : CLR_WHITE);
        // The options are changed without the window's knowledge. Without a full repaint first,
        // remains of the previous mode would count as differences.
        chart->invalidateAll();
        settle();
        for (const int column : {8, 7, 3, 2, 0, 29, 30, 14, 15}) {
            SCOPED_TRACE(testing::Message() << inColor << " " << column);
            chart->send(WM_BUTTON1DOWN, column * chart->layout().dayWidth + 3, 100);
            settle();
            // What the window holds now, after partial repaints. It is read before grab below,
            // which draws the chart afresh into a pixmap; both are brought to one format so that
            // pixels can be compared.
            const QImage shown = chart->screen()
                                     ->grabWindow(chart->winId())
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const QImage full = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), full.size());
            int differing = 0;
            for (int y = 0; y < full.height(); ++y)
                for (int x = 0; x < full.width(); ++x)
                    differing += shown.pixel(x, y) != full.pixel(x, y);
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST_F(ChartWindowTest, ClickHandsOverEveryDisplayedPerson) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    auto chart = makeChart();
    chart->send(WM_BUTTON1DOWN, 20, 100);
    EXPECT_EQ(owner.count(UM_VALUES_READY), 0) << "posted, not sent";
    deliverPosted();
    // One hand-over per person, in slot order, both through the same record and lock.
    ASSERT_EQ(owner.handOvers.size(), 2u);
    EXPECT_EQ(owner.handOvers[0].personIndex, 1);
    EXPECT_EQ(owner.handOvers[1].personIndex, 2);
    EXPECT_TRUE(owner.handOvers[1].heading.startsWith("Bert, "));
}

// --- bands, menu and status line ---

TEST_F(ChartWindowTest, BandUnderThePointer) {
    struct Case {
        int height, count, y, band;
    };
    // With three persons a band is (400 - 58) / 3 = 114 high, counted from the top: y 200 lies 200
    // below the top, in band 2. Band 0 means none, at 58 and below or above the window. In a
    // window 59 high the result is held to the number of persons, and one 58 high has no bands at
    // all.
    const std::vector<Case> cases = {
        {400, 3, 399, 1}, {400, 3, 59, 3}, {400, 3, 200, 2}, {400, 9, 400, 1},
        {400, 9, 59, 9},  {400, 9, 58, 0}, {400, 9, 401, 0}, {59, 9, 59, 9} /* formula gives 18 */,
        {58, 9, 58, 0},   {58, 9, 59, 0}};
    for (const Case& c : cases) {
        auto chart = makeChart(600, c.height);
        chart->setPersonCount(c.count);
        EXPECT_EQ(chart->layout().bandAt(c.y), c.band) << c.height << " " << c.count << " " << c.y;
    }
}

TEST_F(ChartWindowTest, RightClickInTheTopBandShowsThePersonsMenu) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    storePerson(3, 2, 2, 1972, "Cleo");
    auto chart = makeChart();
    std::vector<PopupMenu::Item> shown;
    // Stands in for the user: keeps the items and returns the id of the chosen one.
    PopupMenu::setPresenter([&](const PopupMenu& menu) {
        shown = menu.items();
        return InterpretationItem;
    });
    chart->send(WM_BUTTON2CLICK, 100, 390);
    EXPECT_EQ(ChartVariables::shared().selectedPerson, 1);
    // The name, a line, the person's three items, a line, the chart's two.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0].text, "Anna");
    EXPECT_TRUE(shown[0].isStatic);
    EXPECT_TRUE(shown[1].isSeparator);
    EXPECT_EQ(shown[2].id, AddItem);
    EXPECT_TRUE(shown[5].isSeparator);
    for (std::size_t i = 2; i < shown.size(); ++i)
        EXPECT_TRUE(shown[i].enabled);
    // The owner decides which items it can carry out now.
    EXPECT_EQ(owner.count(WM_INITMENU), 1);
    // The chosen command is posted to the owner, so it is looked for after delivery; param1
    // carries the id the presenter returned.
    deliverPosted();
    ASSERT_EQ(owner.count(WM_COMMAND), 1);
    const auto command = std::find_if(owner.messages.begin(), owner.messages.end(),
                                      [](const Message& m) { return m.id == WM_COMMAND; });
    EXPECT_EQ(command->param1, InterpretationItem);
}

TEST_F(ChartWindowTest, RightClickOutsideTheBandsShowsNoMenu) {
    storePerson(1, 7, 3, 1961, "Anna");
    int menus = 0;
    PopupMenu::setPresenter([&](const PopupMenu&) {
        ++menus;
        return 0;
    });
    auto chart = makeChart();
    for (int y : {58, 10, 401}) {
        // Set anew for each click, to show that a click outside the bands clears an earlier
        // selection and does not merely leave it at 0.
        ChartVariables::shared().selectedPerson = 1;
        chart->send(WM_BUTTON2CLICK, 100, y);
        EXPECT_EQ(ChartVariables::shared().selectedPerson, 0) << y;
    }
    // A window 58 high has no room above the label strip, so neither its top nor the unit below it
    // belongs to a band.
    auto low = makeChart(600, 58);
    low->send(WM_BUTTON2CLICK, 100, 58);
    low->send(WM_BUTTON2CLICK, 100, 57);
    EXPECT_EQ(menus, 0);
}

TEST_F(ChartWindowTest, MovingOverTheBandsNamesThePerson) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    statusLine.createField();
    auto chart = makeChart();
    // Any id but 0 will do: the chart must reset it when it writes a name over the hint.
    ChartVariables::shared().hintId = 5003;

    chart->send(WM_MOUSEMOVE, 100, 350);
    EXPECT_EQ(statusLine.text(), "Anna");
    EXPECT_EQ(ChartVariables::shared().statusLinePerson, 1);
    EXPECT_EQ(ChartVariables::shared().hintId, 0);
    const int redraws = statusLine.redrawCount();

    chart->send(WM_MOUSEMOVE, 300, 340); // same band: nothing happens
    EXPECT_EQ(statusLine.redrawCount(), redraws);

    // A hint wrote over the name; coming back writes it again.
    ChartVariables::shared().statusLinePerson = -1;
    statusLine.setStatusText(CLR_DARKGRAY, "Anna", StatusLine::FieldId);
    chart->send(WM_MOUSEMOVE, 300, 340);
    EXPECT_GT(statusLine.redrawCount(), redraws);
    EXPECT_EQ(statusLine.textColor(), CLR_BLACK);

    chart->send(WM_MOUSEMOVE, 100, 100);
    EXPECT_EQ(statusLine.text(), "Bert");
    // y 30 lies in the label strip: the name is removed and the remembered person becomes 0.
    chart->send(WM_MOUSEMOVE, 100, 30);
    EXPECT_EQ(statusLine.text(), "");
    EXPECT_EQ(ChartVariables::shared().statusLinePerson, 0);
}

// --- recompute and hand-over ---

TEST_F(ChartWindowTest, RecomputeOneSlotHandsOverItsValues) {
    for (int k = 1; k <= 9; ++k)
        storePerson(k, 5, 1, 1996 - k, QString("P%1").arg(k));
    auto chart = makeChart();
    // Moving the first day does not recompute by itself. Only slot 9 is asked for below, so slot 1
    // must keep exactly its old number, which is why it is compared without a tolerance.
    chart->setFirstDay(chart->firstDay() - 3); // samples now stale
    const double staleOne = chart->samples().sample(CycleKind::Physical, 1, 0);
    chart->send(UM_RECOMPUTE, 9);

    const DayNumber birth9 = Calendar::dayNumber({5, 1, 1987});
    EXPECT_NEAR(chart->samples().sample(CycleKind::Physical, 9, 0),
                std::sin(2 * M_PI * (chart->firstDay() - birth9) / 23.0), 1e-9);
    EXPECT_EQ(chart->samples().sample(CycleKind::Physical, 1, 0), staleOne);
    ASSERT_EQ(owner.handOvers.size(), 1u);
    const DayValuesHandOver& values = owner.handOvers[0];
    EXPECT_EQ(values.personIndex, 9);
    EXPECT_EQ(values.heading, "P9, Friday 1/5/1996\r\r");
    const int column = chart->currentDay() - chart->firstDay();
    // Values are percentages at the middle of the day, cut towards zero. Current day and birth are
    // 3287 days apart; 3287.5 is 11.5 days into a 28-day cycle, so the sine is 0.532 and the value
    // 53.
    EXPECT_EQ(values.values[1],
              int(100 * std::sin(2 * M_PI * (column + 0.5 + chart->firstDay() - birth9) / 28.0)));
    // The lock has been given back; left held, it would stand in the way of the next hand-over.
    EXPECT_EQ(TestState::valueLock().requestCount(), 0);
}

TEST_F(ChartWindowTest, RecomputeAllKeepsTheHandOverPerson) {
    storePerson(1, 7, 3, 1961, "Anna");
    storePerson(2, 1, 1, 1970, "Bert");
    auto chart = makeChart();
    // Makes slot 2 the person whose values are handed over. Recomputing all must keep that choice:
    // the index then says "all persons", while the heading still names slot 2.
    chart->send(UM_RECOMPUTE, 2);
    chart->setFirstDay(chart->firstDay() + 1);
    chart->send(UM_RECOMPUTE, RecomputeAllPersons);
    EXPECT_NEAR(chart->samples().sample(CycleKind::Physical, 1, 0),
                std::sin(2 * M_PI * (chart->firstDay() - Calendar::dayNumber({7, 3, 1961})) / 23.0),
                1e-9);
    ASSERT_EQ(owner.handOvers.size(), 2u);
    EXPECT_EQ(owner.handOvers[1].personIndex, RecomputeAllPersons);
    EXPECT_TRUE(owner.handOvers[1].heading.startsWith("Bert, "));
}

TEST_F(ChartWindowTest, RecomputeWithoutPersonsHandsOverZeros) {
    auto chart = makeChart();
    // A remembered person beyond the count of 0. The hand-over must fall back to index 0, an empty
    // name and zeros.
    ChartVariables::shared().handOverPerson = 4;
    chart->send(UM_RECOMPUTE, 0);
    ASSERT_EQ(owner.handOvers.size(), 1u);
    EXPECT_EQ(owner.handOvers[0].personIndex, 0);
    EXPECT_EQ(owner.handOvers[0].heading, ", Friday 1/5/1996\r\r");
    EXPECT_EQ(owner.handOvers[0].values, (std::array<int, 4>{}));
}

TEST_F(ChartWindowTest, SlotWithoutBirthYearHandsOverZeros) {
    storePerson(2, 1, 1, 1970, "Bert");
    auto chart = makeChart();
    // Slot 1 is empty but within the count of 2, so the owner is still told, with zeros in place
    // of values.
    chart->send(UM_RECOMPUTE, 1);
    ASSERT_EQ(owner.handOvers.size(), 1u);
    EXPECT_EQ(owner.handOvers[0].values, (std::array<int, 4>{}));
}

TEST_F(ChartWindowTest, CurrentDayOutsideTheRangeHandsOverNothing) {
    storePerson(1, 7, 3, 1961, "Anna");
    auto chart = makeChart();
    // The days just before the first column and just after the last, which is first day + 30.
    for (DayNumber day : {chart->firstDay() - 1, chart->firstDay() + 31}) {
        chart->setCurrentDay(day);
        chart->send(UM_RECOMPUTE, 1);
        // Without a message the owner never gets to release the lock, so the chart must not be
        // holding it here.
        EXPECT_EQ(TestState::valueLock().requestCount(), 0);
    }
    EXPECT_TRUE(owner.handOvers.empty());
}

TEST_F(ChartWindowTest, PhysicalValueOfAPersonBornOnTheFirstDay) {
    auto chart = makeChart();
    const CalendarDate first = Calendar::date(chart->firstDay());
    chart->setPersonCount(1);
    chart->setSlot(1, PersonSlot{"Anna", first});
    chart->setCurrentDay(chart->firstDay());
    chart->send(UM_RECOMPUTE, 1);
    ASSERT_EQ(owner.handOvers.size(), 1u);
    // Half a day after birth the sine is 0.136, or 13.6 percent; the fraction is cut off and not
    // rounded to 14.
    EXPECT_EQ(owner.handOvers[0].values[0], 13);
}

TEST_F(ChartWindowTest, HeadingFollowsTheNationalDateSettings) {
    // Replaces the file SetUp wrote, before the chart is built. With iDate 2 the year comes first,
    // with the given separator and no leading zeros: 1996-1-5.
    directory.write("user.ini", "[PM_National]\niDate=2\nsDate=-\n");
    storePerson(1, 7, 3, 1961, "Anna");
    auto chart = makeChart();
    chart->send(UM_RECOMPUTE, 1);
    ASSERT_EQ(owner.handOvers.size(), 1u);
    EXPECT_EQ(owner.handOvers[0].heading, "Anna, Friday 1996-1-5\r\r");
}

} // namespace
