#include "core/settingsprofile.h"

#include "platform/profilestore.h"
#include "platform/windowposition.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

class ProfileStoreTest : public ::testing::Test {
protected:
    void SetUp() override { store.open(dir.file(QStringLiteral("CYC.INI"))); }
    void writeFile(const char* contents) {
        dir.write(QStringLiteral("CYC.INI"), contents);
        store.open(dir.file(QStringLiteral("CYC.INI")));
    }

    TestDirectory dir;
    ProfileStore store;
    SettingsProfile settings{store};
};

TEST_F(ProfileStoreTest, NumbersFollowTheStoredTextAndMissingEntriesGiveTheDefault) {
    writeFile("[Cyclarin]\nNumDays=45\nLDay4=\nLDay5=12x\nLDay6=abc\nLDay7= -3 \n");
    EXPECT_EQ(settings.readNumber(QStringLiteral("NumDays"), 31), 45);
    EXPECT_EQ(settings.readNumber(QStringLiteral("Missing"), 31), 31);
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay4"), 9), 0); // an empty text reads as 0
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay5"), 9), 12);
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay6"), 9), 0);
    EXPECT_EQ(settings.readNumber(QStringLiteral("LDay7"), 9), -3);
}

TEST_F(ProfileStoreTest, SwitchesAreOnOnlyForOne) {
    writeFile("[Cyclarin]\nShowPhysical=2\nShowEmotional=1\nInColor=0\n");
    EXPECT_FALSE(settings.readSwitch(ProfileKey::ShowPhysical, 1));
    EXPECT_TRUE(settings.readSwitch(ProfileKey::ShowEmotional, 1));
    EXPECT_FALSE(settings.readSwitch(ProfileKey::InColor, 1));
    EXPECT_TRUE(settings.readSwitch(ProfileKey::ShowIntuitional, 1));
    EXPECT_FALSE(settings.readSwitch(ProfileKey::LegendVisible, 0));
}

// Each switch has its own key: turning one off touches no other.
TEST_F(ProfileStoreTest, EachDisplaySwitchHasItsOwnKey) {
    using Member = bool DisplayOptions::*;
    const std::vector<std::pair<Member, QString>> switches = {
        {&DisplayOptions::showPhysical, ProfileKey::ShowPhysical},
        {&DisplayOptions::showEmotional, ProfileKey::ShowEmotional},
        {&DisplayOptions::showIntellectual, ProfileKey::ShowIntellectual},
        {&DisplayOptions::showIntuitional, ProfileKey::ShowIntuitional},
        {&DisplayOptions::inColor, ProfileKey::InColor},
    };
    for (const auto& [member, key] : switches) {
        DisplayOptions options;
        options.*member = false;
        settings.writeDisplayOptions(options);
        for (const auto& [other, otherKey] : switches)
            EXPECT_EQ(settings.readText(otherKey, QString(), 8), other == member ? "0" : "1")
                << key.toStdString() << " off, " << otherKey.toStdString();
        const DisplayOptions read = settings.readDisplayOptions();
        for (const auto& [other, otherKey] : switches)
            EXPECT_EQ(read.*other, other != member) << otherKey.toStdString();
    }
}

TEST_F(ProfileStoreTest, TextsAndBlocksSurviveARoundTripThroughTheFile) {
    const QString awkward = QStringLiteral("@Anna \\ Berg, \"x\"\nnext=line ; é");
    ASSERT_TRUE(settings.writeText(QStringLiteral("Name1"), awkward));
    WindowPosition position;
    position.x = 120;
    position.y = -40;
    position.cx = 640;
    position.cy = 480;
    ASSERT_TRUE(settings.writePosition(ProfileKey::MainPos, position));
    ASSERT_TRUE(settings.writeNumber(ProfileKey::NumDays, 90));
    ASSERT_TRUE(store.save());

    ProfileStore reopened;
    reopened.open(dir.file(QStringLiteral("CYC.INI")));
    SettingsProfile again(reopened);
    EXPECT_EQ(again.readText(QStringLiteral("Name1"), QString(), 250), awkward);
    const auto back = again.readPosition(ProfileKey::MainPos);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->x, 120);
    EXPECT_EQ(back->y, -40);
    EXPECT_EQ(back->cx, 640);
    EXPECT_EQ(back->cy, 480);
    EXPECT_EQ(again.readNumber(ProfileKey::NumDays, 31), 90);
    EXPECT_TRUE(dir.read(QStringLiteral("CYC.INI")).startsWith("[Cyclarin]\n"));
}

TEST_F(ProfileStoreTest, TextsAreCutToTheBufferAndBlocksMustHaveTheirSize) {
    writeFile("[Cyclarin]\nName1=abcdefgh\nMainPos=@Block(0102)\nLegendPos=text\n");
    EXPECT_EQ(settings.readText(QStringLiteral("Name1"), QString(), 4), QStringLiteral("abc"));
    EXPECT_FALSE(settings.readPosition(ProfileKey::MainPos).has_value());
    EXPECT_FALSE(settings.readPosition(ProfileKey::LegendPos).has_value());
    EXPECT_EQ(settings.readText(ProfileKey::InterpretationFont, QString(), 255), QString());
}

} // namespace
