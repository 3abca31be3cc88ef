// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartlayout.h"
#include "core/languagetable.h"
#include "core/stringcatalogue.h"
#include "mainwindowfixture.h"
#include "platform/window/popupmenu.h"
#include "teststate.h"

#include <QMap>
#include <QSet>

namespace {

// Checks the command table against itself, against the person menus of the language modules, and
// against the menu that a right click on the chart brings up. The first test needs no window and
// walks the table's rows for clashes. The menu tests load the modules or open a window, and catch
// the menu through a presenter instead of showing it. To click on a given person, they search the
// chart's layout upwards from the bottom for a point in that person's band, with -1 when there is
// none.
int yOfBand(const ChartWindow& chart, int band) {
    const ChartLayout layout = chart.layout();
    for (int y = layout.height; y >= 0; --y)
        if (layout.isInsideBands(y) && layout.bandAt(y) == band)
            return y;
    return -1;
}

} // namespace

// Two rows with one key would leave the key to neither; two buttons with
// one text would look the same to the user.
TEST(CommandTableTest, NoKeyOrTextServesTwoCommands) {
    // Filled row by row, so a clash is found at the later command and the message can name both.
    QMap<QString, int> commandOfKey;
    QSet<int> texts;
    for (const CommandDescriptor& command : CommandTable::all()) {
        EXPECT_NE(command.handler, nullptr) << command.command;
        // Compares addresses: find must return the row of the table itself. A second row with the
        // same command number would fail here, because one number can lead to only one of them.
        EXPECT_EQ(CommandTable::find(command.command), &command) << command.command;
        for (const QKeySequence& key : command.keys) {
            // The portable form does not depend on the user's language, so equal keys give equal
            // text.
            const QString name = key.toString(QKeySequence::PortableText);
            EXPECT_FALSE(commandOfKey.contains(name))
                << name.toStdString() << " sends " << commandOfKey.value(name) << " and "
                << command.command;
            commandOfKey.insert(name, command.command);
        }
        for (const int text : {command.texts.hint, command.texts.name}) {
            // Zero stands for no text and may occur in many rows.
            if (text == 0)
                continue;
            EXPECT_FALSE(texts.contains(text)) << text << " of " << command.command;
            texts.insert(text);
        }
        // A row with a button width needs both texts; a row with both texts needs a width. A width
        // of 20 with a hint but no name compares true with false and fails.
        EXPECT_EQ(command.button.width > 0, command.texts.hint != 0 && command.texts.name != 0)
            << "a button needs its hint and its name: " << command.command;
    }
    EXPECT_EQ(CommandTable::find(0), nullptr);
}

// Removes the static presenter after each test, so that no later menu is handed to it.
class PersonMenuTest : public MainWindowFixture {
protected:
    void TearDown() override {
        PopupMenu::setPresenter(nullptr);
        MainWindowFixture::TearDown();
    }
};

// Every module's person menu holds the commands that the table puts there.
TEST_F(PersonMenuTest, ModulesOfferTheTablesMenuItems) {
    QSet<int> expected;
    for (const CommandDescriptor& command : CommandTable::all())
        if (command.menu == MENU_PERSON)
            expected.insert(command.command);
    StringCatalogue& catalogue = TestState::catalogue();
    catalogue.loadModules(qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/'));
    for (int language = 0; language < LanguageTable::Count; ++language) {
        catalogue.chooseActiveModule(language);
        ASSERT_EQ(catalogue.activeModuleIndex(), language);
        const MenuTemplate* menu = catalogue.menuTemplate(MENU_PERSON);
        ASSERT_NE(menu, nullptr) << language;
        QSet<int> items;
        for (const MenuItemTemplate& item : menu->items)
            if (item.id != 0) // a separator
                items.insert(item.id);
        // Sets are compared, so the order of the items and repeated items play no part.
        EXPECT_EQ(items, expected) << language;
    }
}

TEST_F(PersonMenuTest, MenuDisablesWhatCannotBeDone) {
    std::vector<PopupMenu::Item> shown;
    // Keeps the items of the latest menu and returns 0 in place of a chosen command.
    PopupMenu::setPresenter([&](const PopupMenu& menu) {
        shown = menu.items();
        return 0;
    });
    // An id that is not in the menu counts as enabled. An EXPECT_FALSE therefore also proves that
    // the item is there.
    const auto enabled = [&](int id) {
        for (const auto& item : shown)
            if (item.id == id)
                return item.enabled;
        return true;
    };
    {
        writeProfile("LegendVisible=0\n");
        ChartWindow& chart = *open().chart();
        const ChartLayout layout = chart.layout();
        // Climbs from the bottom edge to the first point inside the bands, as there is no person
        // whose band could be looked up.
        int y = layout.height;
        while (y > 0 && !layout.isInsideBands(y))
            --y;
        chart.send(WM_BUTTON2CLICK, 100, y);
        // Add, Delete, Interpretation, a separator, Critical days, Export.
        ASSERT_EQ(shown.size(), 6u) << "no name item without persons";
        EXPECT_TRUE(shown[3].isSeparator);
        EXPECT_TRUE(enabled(CMD_CRITICAL_DAYS));
        EXPECT_TRUE(enabled(CMD_EXPORT));
        EXPECT_TRUE(enabled(CMD_ADD_PERSON));
        EXPECT_FALSE(enabled(CMD_REMOVE_PERSON));
        EXPECT_FALSE(enabled(CMD_PERSON_INTERPRETATION));
        EXPECT_EQ(ChartVariables::shared().selectedPerson, 0);
    }
    // The first window must be gone, and its posted messages handled, before the profile with nine
    // persons is opened.
    window.reset();
    drain();
    storePersons(9);
    ChartWindow& chart = *open().chart();
    chart.send(WM_BUTTON2CLICK, 100, yOfBand(chart, 9));
    EXPECT_EQ(ChartVariables::shared().selectedPerson, 9);
    // With a person under the pointer, the menu starts with an item that bears the name.
    EXPECT_EQ(shown.at(0).text, "P9");
    EXPECT_FALSE(enabled(CMD_ADD_PERSON));
    EXPECT_TRUE(enabled(CMD_REMOVE_PERSON));
}
