// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartwindow.h"
#include "core/commands.h"
#include "core/settingsprofile.h"
#include "mainwindowfixture.h"
#include "panels/legendwindow.h"
#include "platform/files/profilestore.h"

#include <QTest>
#include <chrono>
#include <thread>

namespace {

QStringList keysIn(const QByteArray& contents) {
    QStringList keys;
    for (const QByteArray& line : contents.split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            keys << QString::fromUtf8(line.left(equals));
    return keys;
}

// The profile saved a moment after a change, with what the windows hold.
class DelayedSaveTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        storePersons(2, "LegendVisible=1\n");
        store().setSaveDelay(10);
    }

    static ProfileStore& store() { return TestState::profileStore(); }

    // The file once the scheduled save has run.
    QByteArray afterDelayedSave() {
        EXPECT_TRUE(store().saveScheduled());
        EXPECT_TRUE(QTest::qWaitFor([] { return !store().saveScheduled(); }, 5000));
        return directory.read(QStringLiteral("CYC.INI"));
    }
};

TEST_F(DelayedSaveTest, ACommandSavesTheWholeProfileOnceWithoutClosingAnything) {
    MainWindow& main = open();
    const int writes = store().fileWrites();

    command(CMD_MORE_DAYS);
    const QByteArray saved = afterDelayedSave();

    EXPECT_EQ(store().fileWrites(), writes + 1);
    EXPECT_TRUE(saved.contains("NumDays=32\n")) << saved.constData();
    EXPECT_TRUE(saved.contains("Name2=P2\n"));
    EXPECT_TRUE(saved.contains("MainPos=@Block("));
    EXPECT_TRUE(saved.contains("LegendPos=@Block("));
    EXPECT_NE(main.legend(), nullptr);
    EXPECT_TRUE(main.isVisible());

    // Nothing changed since: the next delayed save writes nothing.
    command(CMD_LEGEND);
    command(CMD_LEGEND);
    afterDelayedSave();
    EXPECT_EQ(store().fileWrites(), writes + 1);
}

// A command after every third of the delay (a key every second against the
// three seconds of a run) does not push back the save of an earlier change:
// the change is on disk once the delay has passed since it was made. The
// program sleeps between the commands, so a save is only ever due, never
// run, until the commands have had their chance to postpone it.
TEST_F(DelayedSaveTest, ACommandEveryThirdOfTheDelayDoesNotPushTheSaveBack) {
    constexpr int Delay = 300;
    store().setSaveDelay(Delay);
    open();
    ASSERT_TRUE(QTest::qWaitFor([] { return !store().saveScheduled(); }, 5000));

    command(CMD_MORE_DAYS);
    int commands = 0;
    while (!directory.read(QStringLiteral("CYC.INI")).contains("NumDays=32\n") && commands < 12) {
        std::this_thread::sleep_for(std::chrono::milliseconds(Delay / 3));
        command(CMD_FORWARD_DAY);
        ++commands;
        QCoreApplication::processEvents();
        drain();
    }
    // Due after the third command; the fourth allows for a coarse timer.
    EXPECT_LE(commands, 4);
    EXPECT_TRUE(directory.read(QStringLiteral("CYC.INI")).contains("NumDays=32\n"));
}

TEST_F(DelayedSaveTest, AMovedWindowIsSavedAndTheEndWritesTheSameEntriesInTheSameOrder) {
    replaceProfile(QByteArray()); // a fresh profile, so the key order is ours
    MainWindow& main = open();
    ChartWindow& chart = *main.chart();
    PersonSlot person;
    person.birth = {3, 4, 1970};
    person.name = QStringLiteral("Ann");
    chart.setSlot(1, person);
    chart.setPersonCount(1);
    ChartVariables::shared().selectedPerson = 1;
    command(CMD_PERSON_INTERPRETATION);
    ASSERT_NE(main.interpretation(1), nullptr);
    afterDelayedSave();

    const WindowPosition before = main.position();
    main.setPosition(before.x + 10, before.y + 10, before.cx, before.cy);
    const QByteArray moved = afterDelayedSave();
    const auto stored = TestState::settings().readPosition(ProfileKey::MainPos);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->x, before.x + 10);

    const int writes = store().fileWrites();
    command(CMD_EXIT);
    main.storeChartSettings();
    store().close();
    const QByteArray atEnd = directory.read(QStringLiteral("CYC.INI"));
    EXPECT_LE(store().fileWrites(), writes + 1);
    EXPECT_EQ(keysIn(atEnd), keysIn(moved));
    QStringList expected{"MainPos", "LegendPos", "LegendVisible", "InterpretationPos1",
                         "InterpretationFont1"};
    for (int k = 1; k <= 9; ++k)
        expected << QStringLiteral("InterpretationVisible%1").arg(k);
    expected << "Language"
             << "ShowPhysical"
             << "ShowEmotional"
             << "ShowIntuitional"
             << "ShowIntellectual"
             << "InColor"
             << "ShowNames"
             << "SafeColours"
             << "CriticalVisible"
             << "ExportLayoutPNG"
             << "ExportLayoutSVG"
             << "ExportLayoutPDF"
             << "ExportSize"
             << "NumDays";
    for (int k = 1; k <= 9; ++k)
        for (const char* key : {"LDay", "LMonth", "LYear", "Name"})
            expected << QStringLiteral("%1%2").arg(QLatin1String(key)).arg(k);
    EXPECT_EQ(keysIn(atEnd), expected);
    EXPECT_TRUE(atEnd.contains("Name1=Ann\n"));
    EXPECT_TRUE(atEnd.contains("LDay2=\n"));
}

} // namespace
