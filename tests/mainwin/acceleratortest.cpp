#include "mainwindowfixture.h"

#include <QApplication>
#include <QTest>

namespace {

// A key as the user presses it, with a name for the test's title.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* name = "";
};

const Key Plus{Qt::Key_Plus, Qt::NoModifier, "Plus"};
const Key Minus{Qt::Key_Minus, Qt::NoModifier, "Minus"};
const Key Left{Qt::Key_Left, Qt::NoModifier, "Left"};
const Key Right{Qt::Key_Right, Qt::NoModifier, "Right"};
const Key CtrlLeft{Qt::Key_Left, Qt::ControlModifier, "CtrlLeft"};
const Key CtrlRight{Qt::Key_Right, Qt::ControlModifier, "CtrlRight"};
const Key Home{Qt::Key_Home, Qt::NoModifier, "Home"};
const Key AltF4{Qt::Key_F4, Qt::AltModifier, "AltF4"};

} // namespace

// The keys reach the main window through its accelerator table while it is
// the active window, wherever the keyboard focus sits inside it.
class AcceleratorKeys : public MainWindowFixture {
protected:
    MainWindow& openActive(int days) {
        writeProfile(QStringLiteral("NumDays=%1\nLegendVisible=0\n").arg(days).toUtf8());
        MainWindow& main = open();
        main.show();
        QApplication::setActiveWindow(&main);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        drain();
        return main;
    }

    void press(const Key& key) {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = window.get();
        // QTest gives "+" and "-" their text, as a typed character has.
        QTest::keyClick(target, key.key, key.modifiers);
        drain();
    }

    DayNumber today() const { return Calendar::dayNumber(Today); }
};

struct RangeCase {
    Key key;
    int days;
    int expectedDays;
    int firstDayMove; // both the first and the current day move by this
};

class AcceleratorRange : public AcceleratorKeys, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(AcceleratorRange, KeyChangesDaysOrMovesTheRange) {
    const RangeCase& c = GetParam();
    MainWindow& main = openActive(c.days);
    ChartWindow& chart = *main.chart();
    const DayNumber first = chart.firstDay();
    const DayNumber current = chart.currentDay();
    ASSERT_EQ(current, today());
    ASSERT_EQ(first, today() - c.days / 4);

    press(c.key);

    EXPECT_EQ(chart.days(), c.expectedDays);
    EXPECT_EQ(chart.firstDay(), first + c.firstDayMove);
    EXPECT_EQ(chart.currentDay(), current + c.firstDayMove);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AcceleratorRange,
    ::testing::Values(RangeCase{Plus, 31, 32, 0}, RangeCase{Plus, 90, 90, 0},
                      RangeCase{Minus, 31, 30, 0}, RangeCase{Minus, 7, 7, 0},
                      RangeCase{Left, 31, 31, -1}, RangeCase{Right, 31, 31, 1},
                      RangeCase{CtrlLeft, 31, 31, -7}, RangeCase{CtrlRight, 31, 31, 7},
                      RangeCase{CtrlRight, 40, 40, 10}, RangeCase{CtrlLeft, 7, 7, -1}),
    [](const ::testing::TestParamInfo<RangeCase>& info) {
        return std::string(info.param.key.name) + "At" + std::to_string(info.param.days);
    });

TEST_F(AcceleratorKeys, HomeGoesBackToTodayAQuarterFromTheLeft) {
    MainWindow& main = openActive(40);
    ChartWindow& chart = *main.chart();
    chart.setFirstDay(today() + 300);
    chart.setCurrentDay(today() + 310);

    press(Home);

    EXPECT_EQ(chart.firstDay(), today() - 10);
    EXPECT_EQ(chart.currentDay(), today());
}

TEST_F(AcceleratorKeys, RepeatedKeysAddUp) {
    MainWindow& main = openActive(31);
    ChartWindow& chart = *main.chart();
    const DayNumber first = chart.firstDay();

    for (const Key& key : {Plus, Plus, Minus, Right, Right, Left})
        press(key);

    EXPECT_EQ(chart.days(), 32);
    EXPECT_EQ(chart.firstDay(), first + 1);
}

TEST_F(AcceleratorKeys, AltF4ClosesTheMainWindowAndStoresItsSettings) {
    MainWindow& main = openActive(31);

    press(AltF4);

    EXPECT_FALSE(main.isVisible());
    const QByteArray settings = directory.read(QStringLiteral("CYC.INI"));
    EXPECT_TRUE(settings.contains("MainPos=")) << settings.constData();
    EXPECT_TRUE(settings.contains("InColor=1")) << settings.constData();
}

TEST_F(AcceleratorKeys, KeysDoNothingWhileTheMainWindowIsNotActive) {
    MainWindow& main = openActive(31);
    ChartWindow& chart = *main.chart();
    const DayNumber first = chart.firstDay();
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    QTest::keyClick(&other, Qt::Key_Right);
    QTest::keyClick(&other, Qt::Key_Plus);
    drain();

    EXPECT_EQ(chart.firstDay(), first);
    EXPECT_EQ(chart.days(), 31);
}
