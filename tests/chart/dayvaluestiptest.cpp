// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartvariables.h"
#include "chart/chartwindow.h"
#include "core/languagetable.h"
#include "platform/files/userprofile.h"
#include "teststate.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

const CalendarDate Today{5, 1, 1996}; // a Friday; the range starts on Friday 29.12.1995

// Three persons on a 600 x 400 chart of 31 days; person 2 is born on the
// first day shown, so that its values are the worked ones.
class DayValuesTipTest : public testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        ChartVariables::reset();
        Calendar::setTodayForTesting(Today);
        directory.write("user.ini", "[PM_National]\niDate=1\nsDate=.\n");
        qputenv(UserProfile::OverrideVariable, directory.file("user.ini").toLocal8Bit());
        chart = std::make_unique<ChartWindow>(nullptr, nullptr, TestState::texts(),
                                              TestState::settings());
        chart->resize(600, 400);
        const CalendarDate first = Calendar::date(chart->firstDay());
        chart->setPersonCount(3);
        chart->setSlot(1, PersonSlot{"Anna", {7, 3, 1961}});
        chart->setSlot(2, PersonSlot{"<b>Ben</b>", first});
        chart->setSlot(3, PersonSlot{"Cleo", {1, 1, 0}});
        chart->computeAllSamples();
    }
    void TearDown() override {
        Calendar::setTodayForTesting(std::nullopt);
        qunsetenv(UserProfile::OverrideVariable);
    }

    // The middle of band k at day column c.
    Point over(int k, int c) const {
        const ChartLayout layout = chart->layout();
        return Point{c * layout.dayWidth + layout.dayWidth / 2, layout.zeroLineY(3 - k)};
    }

    TestDirectory directory;
    std::unique_ptr<ChartWindow> chart;
};

} // namespace

TEST_F(DayValuesTipTest, NamesThePersonTheDayAndItsFourValues) {
    const ClientWindow::ToolTip tip = chart->toolTipAt(over(2, 0));
    // trunc(100 sin(2 pi 0.5 / period)) for 23, 28, 33 and 38 days.
    EXPECT_EQ(tip.text, "<b>Ben</b>\nFriday 29.12.1995\nPhysical: 13%\nEmotional: 11%\n"
                        "Intellectual: 9%\nIntuitional: 8%");
    // It stays while the pointer stays on that day of that band.
    const Point at = over(2, 0);
    EXPECT_TRUE(tip.area.left <= at.x && at.x < tip.area.right);
    EXPECT_TRUE(tip.area.bottom <= at.y && at.y < tip.area.top);
    EXPECT_FALSE(tip.area.right > over(2, 1).x);
    EXPECT_FALSE(tip.area.top > over(1, 0).y);

    EXPECT_TRUE(chart->toolTipAt(over(1, 3)).text.startsWith("Anna\nMonday 1.1.1996\n"));
}

TEST_F(DayValuesTipTest, CycleNamesAndDayComeFromTheActiveLanguage) {
    TestState::loadModules(qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/'));
    TestState::chooseActiveModule(LanguageTable::German);
    EXPECT_EQ(chart->toolTipAt(over(2, 0)).text,
              QString::fromUtf8("<b>Ben</b>\nFreitag 29.12.1995\nKörperlich: 13 %\n"
                                "Emotional: 11 %\nIntellektuell: 9 %\nIntuitiv: 8 %"));
}

TEST_F(DayValuesTipTest, NoTipOffTheBandsAndNoValuesWithoutAYearOfBirth) {
    EXPECT_TRUE(chart->toolTipAt(Point{100, 58}).text.isEmpty()); // the label strip
    EXPECT_TRUE(chart->toolTipAt(Point{100, 10}).text.isEmpty());
    EXPECT_TRUE(
        chart->toolTipAt(over(3, 2))
            .text.endsWith("Physical: 0%\nEmotional: 0%\nIntellectual: 0%\nIntuitional: 0%"));
    chart->setPersonCount(0);
    EXPECT_TRUE(chart->toolTipAt(over(1, 0)).text.isEmpty());
}
