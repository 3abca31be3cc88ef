// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/interpretationwindow.h"

#include "core/commands.h"
#include "core/settingsprofile.h"
#include "teststate.h"
#include "testsupport.h"

#include <QFontDatabase>
#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Phase = Interpretation::Phase;

// Checks the window that turns four cycle values and a heading into a text, and how it opens,
// closes and remembers its place and font. update() carries the heading and the values in, and the
// tests read the result back as lines of text or as the title. Position and font are kept in the
// profile under keys that depend on the window's index, so a test can close one window and open
// another to see what was kept. On closing, the window reports to its main window, which may
// destroy it during that report.
const QString Heading = QStringLiteral("Anna, Monday 5/5/1997\r\r");
const QString HeadingLines = QStringLiteral("Anna, Monday 5/5/1997\n\n");

// How the English texts begin, per cycle: passive, changing, positive.
const char* const Openings[4][3] = {
    {"Due to your physical cycle in its passive phase", "Your physical cycle is changing phases.",
     "Physically, you're in good form"},
    {"Your feelings are negatively influenced", "The emotional cycle changing phases",
     "Your emotional cycle is at its top."},
    {"Your concentration is suffering", "Your intellectual cycle is changing phases.",
     "Your intellectual cycle is in its positive phase."},
    {"With your intuitional cycle in its passive phase", "Don't trust your intuition too much",
     "Your intuitional cycle is in the positive range"},
};

const char* opening(CycleKind kind, Phase phase) {
    // Phase runs from -1 for passive over 0 for changing to 1 for positive, so adding 1 gives the
    // column: Passive reads column 0 and Positive column 2.
    return Openings[cycleIndex(kind)][static_cast<int>(phase) + 1];
}

// Stands in for the main window: records the closing report and destroys
// the window as the real one does.
class MainWindowStandIn : public Window {
public:
    InterpretationWindow* closed = nullptr;
    int reports = 0;
    // Set this only for windows created with new. With a window on the stack it has to stay false,
    // or the object would be destroyed twice.
    bool destroys = false;

protected:
    MessageResult dispatch(const Message& message) override {
        if (message.id == UM_INTERPRETATION_CLOSED) {
            ++reports;
            closed = reinterpret_cast<InterpretationWindow*>(message.param1);
            // The delete happens while the window is still sending its report, so the window must
            // have finished with its own members before it reports. The pointer in closed then
            // dangles and must not be followed.
            if (destroys)
                delete closed;
            return 0;
        }
        return Window::dispatch(message);
    }
};

class InterpretationWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestState::reset();
        TestState::openProfile(directory_.file("CYC.INI"));
    }

    // Stores a place under the key for one index, as a closed window with that index would have
    // left it. It has to run before setUp() of the window that is meant to find it.
    void storePosition(int index, int x, int y, int cx, int cy) {
        WindowPosition p;
        p.x = x;
        p.y = y;
        p.cx = cx;
        p.cy = cy;
        TestState::settings().writePosition(
            ProfileKey::forSlot(ProfileKey::InterpretationPos, index), p);
    }

    // The set of fonts differs between machines, so the test takes whatever family comes first
    // instead of naming one. Empty means that none is installed.
    static QString anyInstalledFamily() {
        const QStringList families = QFontDatabase::families();
        return families.isEmpty() ? QString() : families.first();
    }

    TestDirectory directory_;
    MainWindowStandIn main_;
};

TEST_F(InterpretationWindowTest, ChoosesEachCyclesTextByPhase) {
    struct Case {
        int value;
        Phase phase;
    };
    // The changing phase covers -14 to 14 inclusive, so 15 and -15 are the first values outside
    // it. The low 16 bits are read as a signed number: 0x1000F leaves 0x000F, which is 15 and
    // positive, while 0xFFFF is -1 and lies in the changing range.
    const Case cases[] = {
        {15, Phase::Positive},     {14, Phase::Changing},      {0, Phase::Changing},
        {-14, Phase::Changing},    {-15, Phase::Passive},      {100, Phase::Positive},
        {-100, Phase::Passive},    {0x1000F, Phase::Positive}, // only the low 16 bits count
        {0xFFFF, Phase::Changing},                             // -1
    };
    InterpretationWindow window(1, &main_, TestState::texts(), TestState::settings(),
                                TestState::displayOptions());
    window.setUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        window.update(Heading, c.value, c.value, c.value, c.value);
        const QStringList lines = window.text().split(QLatin1Char('\n'));
        // Seven parts: the heading, the blank line from its second carriage return, four cycle
        // texts, and an empty part after the line break that ends the last text. The ASSERT guards
        // the indexing below.
        ASSERT_EQ(lines.size(), 7);
        EXPECT_EQ(lines[0], "Anna, Monday 5/5/1997");
        EXPECT_EQ(lines[1], "");
        for (CycleKind kind : allCycleKinds)
            EXPECT_TRUE(lines[2 + cycleIndex(kind)].startsWith(opening(kind, c.phase)))
                << lines[2 + cycleIndex(kind)].toStdString();
        EXPECT_EQ(lines[6], "");
    }
}

TEST_F(InterpretationWindowTest, EachValueGoesToItsOwnCycle) {
    InterpretationWindow window(1, &main_, TestState::texts(), TestState::settings(),
                                TestState::displayOptions());
    window.setUp();
    // Different phases side by side catch values handed on in the wrong order, which the same
    // value four times cannot show.
    window.update(Heading, 50, -50, 0, 50);
    const QStringList lines = window.text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[2].startsWith(opening(CycleKind::Physical, Phase::Positive)));
    EXPECT_TRUE(lines[3].startsWith(opening(CycleKind::Emotional, Phase::Passive)));
    EXPECT_TRUE(lines[4].startsWith(opening(CycleKind::Intellectual, Phase::Changing)));
    EXPECT_TRUE(lines[5].startsWith(opening(CycleKind::Intuitional, Phase::Positive)));
}

TEST_F(InterpretationWindowTest, SlotWithoutPersonShowsTheFourChangingTexts) {
    InterpretationWindow window(2, &main_, TestState::texts(), TestState::settings(),
                                TestState::displayOptions());
    window.setUp();
    window.update(QString(), 0, 0, 0, 0);
    EXPECT_EQ(window.title(), "Interpretation - ");
    const QStringList lines = window.text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5);
    for (CycleKind kind : allCycleKinds)
        EXPECT_TRUE(lines[cycleIndex(kind)].startsWith(opening(kind, Phase::Changing)));
}

TEST_F(InterpretationWindowTest, CyclesSwitchedOffAddNothing) {
    InterpretationWindow window(1, &main_, TestState::texts(), TestState::settings(),
                                TestState::displayOptions());
    window.setUp();

    TestState::displayOptions().showPhysical = false;
    TestState::displayOptions().showIntellectual = false;
    window.update(Heading, 50, 50, 50, 50);
    const QStringList lines = window.text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith(opening(CycleKind::Emotional, Phase::Positive)));
    EXPECT_TRUE(lines[3].startsWith(opening(CycleKind::Intuitional, Phase::Positive)));

    for (CycleKind kind : allCycleKinds)
        TestState::displayOptions().setShows(kind, false);
    window.update(Heading, 50, 50, 50, 50);
    EXPECT_EQ(window.text(), HeadingLines);
}

TEST_F(InterpretationWindowTest, TitleTakesTheNameBeforeTheFirstComma) {
    InterpretationWindow window(1, &main_, TestState::texts(), TestState::settings(),
                                TestState::displayOptions());
    window.setUp();
    // Before the first update the title has no separator at all, unlike the title after an update
    // with an empty heading.
    EXPECT_EQ(window.title(), "Interpretation");
    window.update("Smith, Anna, Monday 5/5/1997\r\r", 0, 0, 0, 0);
    EXPECT_EQ(window.title(), "Interpretation - Smith");
    EXPECT_TRUE(window.text().startsWith("Smith, Anna, Monday 5/5/1997\n\n"));
}

TEST_F(InterpretationWindowTest, TextNeverOutgrowsItsBuffer) {
    const QString longHeading(2040, QLatin1Char('x'));
    const QString text = InterpretationWindow::buildText(
        longHeading, {0, 0, 0, 0}, TestState::displayOptions(), TestState::texts());
    // The text is cut at 2047 characters. The heading takes 2040 of them, so just the first 7
    // characters of the physical text still fit, and the cut falls inside a word.
    EXPECT_EQ(text.size(), 2047);
    EXPECT_TRUE(text.startsWith(longHeading));
    EXPECT_EQ(text.mid(2040),
              QString::fromLatin1(opening(CycleKind::Physical, Phase::Changing)).left(7));
}

TEST_F(InterpretationWindowTest, UpdateIsDroppedWhileAnotherOneHoldsTheLock) {
    InterpretationWindow window(1, &main_, TestState::texts(), TestState::settings(),
                                TestState::displayOptions());
    window.setUp();
    window.update(Heading, 50, 50, 50, 50);
    const QString before = window.text();

    std::atomic<bool> held{false};
    std::atomic<bool> done{false};
    // The lock is taken on a second thread so that update() on this thread meets a foreign owner.
    // held is set only after request() has returned, so the wait below cannot end before the lock
    // is really taken.
    std::thread other([&] {
        window.updateMutex().request();
        held = true;
        while (!done)
            std::this_thread::yield();
        window.updateMutex().release();
    });
    while (!held)
        std::this_thread::yield();
    // This must return without waiting for the lock to be freed: done is set only further down, so
    // an update that waited for the other thread would hang the test. The dropped update changes
    // neither text nor title.
    window.update("Bert, Tuesday 6/5/1997\r\r", -50, -50, -50, -50);
    EXPECT_EQ(window.text(), before);
    EXPECT_EQ(window.title(), "Interpretation - Anna");
    // Must come before join(), since the other thread spins until it sees done. The checks above
    // are EXPECT and not ASSERT for the same reason: an early return would destroy a thread that
    // is still joinable, which ends the program.
    done = true;
    other.join();

    window.update("Bert, Tuesday 6/5/1997\r\r", -50, -50, -50, -50);
    EXPECT_EQ(window.title(), "Interpretation - Bert");
    // A count of 0 shows that update() gave the lock back after doing its work; a leftover request
    // would block updates from other threads.
    EXPECT_EQ(window.updateMutex().requestCount(), 0);
}

TEST_F(InterpretationWindowTest, OpensAtTheStoredOrTheDefaultPlace) {
    struct Case {
        const char* name;
        int index;
        bool stored;
        WindowPosition storedPlace;
        WindowPosition expected;
    };
    auto place = [](int x, int y, int cx, int cy) {
        WindowPosition p;
        p.x = x;
        p.y = y;
        p.cx = cx;
        p.cy = cy;
        return p;
    };
    // Default places step 30 to the right and 20 down in y per index: index 1 is at 280, 200, so
    // index 4 is at 370, 140. Index 9 would start at 520 and end at 820, beyond the 800 of the
    // screen. A stored place with a negative coordinate or off the screen is dropped as a whole,
    // so its size is not used either and the default 300 by 350 returns. Each case has its own
    // index, so no case finds the place stored by another.
    const Case cases[] = {
        {"index 1, nothing stored", 1, false, {}, place(280, 200, 300, 350)},
        // The test screen is 800 wide: the cascade's ninth place would run
        // past its right edge, so the row starts again from the left.
        {"index 9, nothing stored", 9, false, {}, place(19, 40, 300, 350)},
        {"stored place and size", 3, true, place(100, 150, 400, 320), place(100, 150, 400, 320)},
        {"negative x", 2, true, place(-5, 150, 500, 500), place(310, 180, 300, 350)},
        {"negative y", 4, true, place(100, -1, 500, 500), place(370, 140, 300, 350)},
        {"off every screen", 5, true, place(5000, 4000, 400, 320), place(400, 120, 300, 350)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            storePosition(c.index, c.storedPlace.x, c.storedPlace.y, c.storedPlace.cx,
                          c.storedPlace.cy);
        InterpretationWindow window(c.index, &main_, TestState::texts(), TestState::settings(),
                                    TestState::displayOptions());
        window.setUp();
        EXPECT_TRUE(window.isVisible());
        const WindowPosition p = window.position();
        EXPECT_EQ(p.x, c.expected.x);
        EXPECT_EQ(p.y, c.expected.y);
        EXPECT_EQ(p.cx, c.expected.cx);
        EXPECT_EQ(p.cy, c.expected.cy);
    }
}

TEST_F(InterpretationWindowTest, ReopeningRestoresPlaceSizeAndFont) {
    const QString family = anyInstalledFamily();
    ASSERT_FALSE(family.isEmpty());
    // A font text is the size, a dot and the family name.
    const QString font = "11." + family;
    {
        InterpretationWindow window(3, &main_, TestState::texts(), TestState::settings(),
                                    TestState::displayOptions());
        window.setUp();
        // These numbers differ from the default place and size for index 3, so finding them again
        // can only come from the profile.
        window.setPosition(123, 234, 345, 256);
        window.applyFontText(font);
        window.close(); // as the window system's close button does
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(main_.reports, 1);
        // Comparing the pointer is valid here because destroys is false and the window is still in
        // scope.
        EXPECT_EQ(main_.closed, &window);
    }
    InterpretationWindow again(3, &main_, TestState::texts(), TestState::settings(),
                               TestState::displayOptions());
    again.setUp();
    const WindowPosition p = again.position();
    EXPECT_EQ(p.x, 123);
    EXPECT_EQ(p.y, 234);
    EXPECT_EQ(p.cx, 345);
    EXPECT_EQ(p.cy, 256);
    EXPECT_EQ(again.fontText(), font);

    // The keys belong to the index.
    InterpretationWindow other(4, &main_, TestState::texts(), TestState::settings(),
                               TestState::displayOptions());
    other.setUp();
    EXPECT_EQ(other.position().x, 370);
    EXPECT_EQ(other.fontText(), "");
}

TEST_F(InterpretationWindowTest, FontsThatCannotBeUsedLeaveTheDefault) {
    // In order: nothing stored, a family that is not installed, no size, a size that is no number,
    // and a size of zero.
    const char* const stored[] = {"", "10.No Such Face Anywhere", "Sans", "x.Sans", "0.Sans"};
    for (const char* font : stored) {
        SCOPED_TRACE(font);
        TestState::settings().writeText(ProfileKey::forSlot(ProfileKey::InterpretationFont, 6),
                                        font);
        // Created with new because the main window deletes it during WM_CLOSE below; the pointer
        // must not be used after send().
        auto* window = new InterpretationWindow(6, &main_, TestState::texts(),
                                                TestState::settings(), TestState::displayOptions());
        window->setUp();
        EXPECT_EQ(window->fontText(), "");
        main_.destroys = true;
        window->send(WM_CLOSE);
        main_.destroys = false;
        // Closing writes the font in use, so the unusable text is replaced by an empty one. The
        // default "unset" would come back if the key were missing, which tells an empty entry from
        // none.
        EXPECT_EQ(TestState::settings().readText(
                      ProfileKey::forSlot(ProfileKey::InterpretationFont, 6), "unset", 255),
                  "");
    }
}

TEST_F(InterpretationWindowTest, CloseWritesBothKeysBeforeReporting) {
    auto* window = new InterpretationWindow(7, &main_, TestState::texts(), TestState::settings(),
                                            TestState::displayOptions());
    window->setUp();
    window->setPosition(50, 60, 310, 330);
    main_.destroys = true;
    window->send(WM_CLOSE);
    EXPECT_EQ(main_.reports, 1);
    // The window no longer exists at this point, so the place has to come from the profile and
    // must have been written before the report that destroyed the window.
    const auto stored =
        TestState::settings().readPosition(ProfileKey::forSlot(ProfileKey::InterpretationPos, 7));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->x, 50);
    EXPECT_EQ(stored->y, 60);
    EXPECT_EQ(stored->cx, 310);
    EXPECT_EQ(stored->cy, 330);
}

} // namespace
