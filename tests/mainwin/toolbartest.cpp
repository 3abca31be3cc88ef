// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stringcatalogue.h"
#include "mainwin/flyoverhints.h"
#include "mainwin/hintthread.h"
#include "mainwin/toolbarlayout.h"
#include "mainwindowfixture.h"
#include "platform/window/statusline.h"
#include "platform/window/toolbarstrip.h"

#include <QAbstractButton>
#include <QCursor>
#include <QTest>

namespace {

struct Expected {
    int command, x, width, bitmap;
};

const Expected Layout[] = {
    {CMD_PEOPLE, 10, 40, 6},          {CMD_VIEW_OPTIONS, 55, 40, 7},
    {CMD_PAIR_MATCHING, 100, 40, 17}, {CMD_LEGEND, 145, 40, 12},
    {CMD_INTERPRETATION, 190, 40, 4}, {CMD_LANGUAGE, 235, 40, 14},
    {CMD_PRINT, 290, 40, 20},         {CMD_BACK_BLOCK, 345, 40, 8},
    {CMD_BACK_DAY, 385, 24, 9},       {CMD_FORWARD_DAY, 410, 24, 10},
    {CMD_FORWARD_BLOCK, 435, 40, 11}, {CMD_EXIT, 490, 40, 3},
    {CMD_PROGRAM_INFO, 545, 40, 18},
};

// Keeps the commands that reach it.
class CommandRecorder : public Window {
public:
    std::vector<int> commands;

protected:
    MessageResult dispatch(const Message& message) override {
        if (message.id == WM_COMMAND)
            commands.push_back(static_cast<int>(message.param1));
        return Window::dispatch(message);
    }
};

} // namespace

TEST(ToolbarLayoutTest, ThirteenButtonsInOrder) {
    const auto buttons = ToolbarLayout::buttons(0, true);
    ASSERT_EQ(buttons.size(), 13u);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i].command, Layout[i].command) << i;
        EXPECT_EQ(buttons[i].x, Layout[i].x) << i;
        EXPECT_EQ(buttons[i].cx, Layout[i].width) << i;
        EXPECT_EQ(buttons[i].bitmapId, Layout[i].bitmap) << i;
        EXPECT_EQ(buttons[i].y, 3) << i;
        EXPECT_EQ(buttons[i].cy, 40) << i;
    }
}

TEST(ToolbarLayoutTest, WithoutPrintingThePlaceStaysEmpty) {
    const auto buttons = ToolbarLayout::buttons(0, false);
    ASSERT_EQ(buttons.size(), 12u);
    for (const ToolbarButton& button : buttons) {
        EXPECT_NE(button.command, CMD_PRINT);
        EXPECT_FALSE(button.contains(290, 20));
    }
    EXPECT_EQ(buttons[6].command, CMD_BACK_BLOCK);
    EXPECT_EQ(buttons[6].x, 345);
}

TEST(ToolbarLayoutTest, LanguageFlagAndHintTable) {
    const int flags[] = {14, 13, 15, 19, 19};
    for (int language = 0; language < 5; ++language)
        EXPECT_EQ(ToolbarLayout::buttons(language, true)[5].bitmapId, flags[language]);
    for (std::size_t i = 0; i < std::size(Layout); ++i)
        EXPECT_EQ(CommandTable::hintText(Layout[i].command), 5000 + static_cast<int>(i));
    EXPECT_EQ(CommandTable::hintText(CMD_TODAY), 0);
}

TEST(ToolbarWidgetTest, ButtonsSitInTheStripAndSendTheirCommands) {
    CommandRecorder owner;
    ToolbarStrip strip(owner, ToolbarLayout::StripHeight, CLR_PALEGRAY);
    ToolbarLayout::addButtons(strip, ToolbarLayout::buttons(0, true));
    strip.resize(640, ToolbarLayout::StripHeight);
    for (const Expected& row : Layout) {
        QAbstractButton* button = strip.button(row.command);
        ASSERT_NE(button, nullptr);
        // 3 above the strip's bottom, 40 high: 3 below its top as well.
        EXPECT_EQ(button->geometry(), QRect(row.x, 3, row.width, 40)) << row.command;
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->icon().isNull()) << row.command;
    }
    strip.button(CMD_BACK_DAY)->click();
    strip.button(CMD_PROGRAM_INFO)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(owner.commands, (std::vector<int>{CMD_BACK_DAY, CMD_PROGRAM_INFO}));
}

TEST(FlyOverHintsGeometry, EdgesOfButtonsAndFrame) {
    const auto buttons = ToolbarLayout::buttons(0, true);
    WindowPosition frame;
    frame.x = 0;
    frame.cx = 424; // right edge 424, across the forward day button
    frame.y = 200;
    frame.cy = 300;
    const Point strip{4, 420};
    struct Case {
        Point pointer;
        int command; // 0: no button
    };
    const Case cases[] = {
        {{4 + 10, 420 + 3}, CMD_PEOPLE},  // lower left corner belongs to the button
        {{4 + 49, 420 + 42}, CMD_PEOPLE}, // last pixel inside
        {{4 + 50, 420 + 20}, 0},          // right edge: the gap
        {{4 + 20, 420 + 43}, 0},          // top edge
        {{4 + 20, 420 + 2}, 0},           // below the buttons, still in the strip
        {{4 + 385, 420 + 20}, CMD_BACK_DAY},
        {{4 + 409, 420 + 20}, 0}, // the 1-unit gap between the day buttons
        {{4 + 410, 420 + 20}, CMD_FORWARD_DAY},
        // The frame's right edge still counts, one past it not.
        {{424, 440}, CMD_FORWARD_DAY},
        {{425, 440}, 0},
        {{3, 440}, 0}, // left of the client
    };
    for (const Case& c : cases) {
        const ToolbarButton* found = FlyOverHints::buttonAt(buttons, c.pointer, frame, strip);
        EXPECT_EQ(found ? found->command : 0, c.command) << c.pointer.x << "," << c.pointer.y;
    }
}

class FlyOverHintsPass : public ::testing::Test {
protected:
    void SetUp() override {
        ChartVariables::reset();
        status.createField();
        frame.cx = 700;
        frame.cy = 500;
    }
    Point onButton(int command, int dx = 0) const {
        for (const ToolbarButton& b : buttons)
            if (b.command == command)
                return Point{b.x + 5 + dx, b.y + 5};
        return {};
    }
    void passAt(const Point& pointer) { hints.pass(pointer, frame, Point{0, 0}); }

    // A fresh state before the hints take its catalogue.
    const bool fresh_ = (TestState::reset(), true);
    std::vector<ToolbarButton> buttons = ToolbarLayout::buttons(0, true);
    StatusLine status;
    WindowPosition frame;
    FlyOverHints hints{buttons, status, TestState::texts()};
};

TEST_F(FlyOverHintsPass, HintInBlueKeptOffTheButtonsAndReplacedByTheNext) {
    passAt(onButton(CMD_PEOPLE));
    EXPECT_EQ(status.text(), QStringLiteral("Show or add a person's biorhythm chart"));
    EXPECT_EQ(status.textColor(), CLR_BLUE);
    EXPECT_EQ(ChartVariables::shared().statusLinePerson, -1);
    EXPECT_EQ(ChartVariables::shared().hintId, 5000);

    const int redraws = status.redrawCount();
    passAt(onButton(CMD_PEOPLE));    // resting
    passAt(onButton(CMD_PEOPLE, 9)); // moving within the button
    EXPECT_EQ(status.redrawCount(), redraws);
    passAt(Point{52, 20}); // the gap after the first button
    passAt(Point{300, 1}); // below the buttons
    EXPECT_EQ(status.text(), QStringLiteral("Show or add a person's biorhythm chart"));

    passAt(onButton(CMD_EXIT));
    EXPECT_EQ(status.text(), QStringLiteral("Exit program"));
}

TEST_F(FlyOverHintsPass, HintComesBackAfterTheChartWroteAName) {
    passAt(onButton(CMD_LEGEND));
    // What the chart does when the pointer reaches a person.
    ChartVariables::shared().hintId = 0;
    status.setStatusText(CLR_BLACK, QString(), StatusLine::FieldId);
    status.setStatusText(CLR_BLACK, QStringLiteral("Anna"), StatusLine::FieldId);
    passAt(Point{300, -200});
    passAt(onButton(CMD_LEGEND));
    EXPECT_EQ(status.text(), QStringLiteral("Show or hide legend"));
    EXPECT_EQ(status.textColor(), CLR_BLUE);
}

TEST_F(FlyOverHintsPass, NextHintComesFromTheNewLanguage) {
    StringCatalogue& catalogue = TestState::catalogue();
    const QString bin = qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/');
    catalogue.loadModules(bin);
    catalogue.chooseActiveModule(0);
    passAt(onButton(CMD_PEOPLE));
    ASSERT_TRUE(catalogue.changeLanguage(1));
    passAt(onButton(CMD_VIEW_OPTIONS));
    EXPECT_EQ(status.text(), catalogue.activeModule()->text(5001).value_or(QString()));
    EXPECT_NE(status.text(), QStringLiteral("Display options"));
}

TEST(HintThreadTest, PassesRunOnTheContextsThreadUntilStopped) {
    QObject context;
    std::atomic<int> passes{0};
    std::atomic<bool> onGuiThread{true};
    HintThread thread(&context, [&] {
        ++passes;
        if (QThread::currentThread() != context.thread())
            onGuiThread = false;
    });
    thread.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return passes.load() >= 2; }, 5000));
    thread.stop();
    EXPECT_FALSE(thread.isRunning());
    QCoreApplication::processEvents();
    const int afterStop = passes.load();
    QTest::qWait(250);
    EXPECT_EQ(passes.load(), afterStop);
    EXPECT_TRUE(onGuiThread);
}

using MainWindowHints = MainWindowFixture;

TEST_F(MainWindowHints, PointerOverAButtonShowsItsHintThenTheChartsNameThenTheHintAgain) {
    storePersons(2);
    MainWindow& main = open();
    QAbstractButton* people = main.toolbar()->button(CMD_PEOPLE);
    const QPoint overPeople = people->mapToGlobal(people->rect().center());
    const QString hint = QStringLiteral("Show or add a person's biorhythm chart");
    QCursor::setPos(overPeople);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.statusLine()->text() == hint; }, 5000));
    EXPECT_EQ(main.statusLine()->textColor(), CLR_BLUE);

    // The pointer over the top person's band.
    ChartWindow& chart = *main.chart();
    const QPoint overChart = chart.mapToGlobal(QPoint(20, 5));
    QCursor::setPos(overChart);
    chart.send(WM_MOUSEMOVE, 20, chart.height() - 6);
    // Let the poll see the pointer off the button.
    QTest::qWait(3 * HintThread::PollMilliseconds);
    EXPECT_EQ(main.statusLine()->text(), QStringLiteral("P1"));
    EXPECT_EQ(main.statusLine()->textColor(), CLR_BLACK);

    QCursor::setPos(overPeople);
    ASSERT_TRUE(QTest::qWaitFor([&] { return main.statusLine()->text() == hint; }, 5000));
    EXPECT_EQ(main.statusLine()->textColor(), CLR_BLUE);

    // Close waits for the thread.
    main.send(WM_CLOSE);
    EXPECT_FALSE(main.hintThreadRunning());
}
