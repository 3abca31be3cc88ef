// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/buttontexts.h"

#include "core/interfacelanguage.h"
#include "core/languagetable.h"
#include "core/stringcatalogue.h"
#include "mainwindowfixture.h"
#include "panels/languagedialog.h"
#include "platform/system/qttranslations.h"
#include "platform/window/toolbarstrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>
#include <QTest>

namespace {

// A button's texts as the user and a screen reader get them.
struct Shown {
    // Held as copies, so a test can keep the texts of one language and compare them after the
    // window has switched to another.
    QString toolTip, name, description;
};

// Looks the button up by its command. A command without a button gives three empty strings, so the
// caller's comparisons fail instead of reading through a null pointer.
Shown shown(MainWindow& main, int command) {
    QAbstractButton* button = main.toolbar()->button(command);
    if (!button)
        return {};
    return {button->toolTip(), button->accessibleName(), button->accessibleDescription()};
}

} // namespace

// Adds the real language modules to the main window fixture. SetUp loads them, openIn picks one
// before the window exists, and switchTo changes it while the window is open.
class ButtonTextsTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // With the variable unset this becomes just "/", and the modules are then looked for in
        // the root directory.
        TestState::programDirectory() = qEnvironmentVariable("CYCLARIN_BIN_DIR") + QLatin1Char('/');
        TestState::catalogue().loadModules(TestState::programDirectory());
        // Set before a test opens its window, since the tests expect a Print button among the
        // thirteen.
        TestState::printingAvailable() = true;
    }
    void TearDown() override {
        // The runner is static and would otherwise outlast the test that set it.
        TemplateDialog::setModalRunner(nullptr);
        QtTranslations::install(QString());
        MainWindowFixture::TearDown();
    }

    // The language is chosen and applied before open(), so the window is created with that
    // language already active.
    MainWindow& openIn(int language) {
        TestState::catalogue().chooseActiveModule(language);
        InterfaceLanguage::apply(TestState::catalogue());
        writeProfile("LegendVisible=0\n");
        return open();
    }

    // Switches through the Language dialog, as the user does.
    void switchTo(MainWindow& main, int language) {
        // Stands in for the user at the open dialog: it selects the language's cell, then clicks
        // OK.
        TemplateDialog::setModalRunner([language](TemplateDialog& dialog) {
            const auto item = LanguageDialog::itemOf(language);
            dialog.selectValueSetItem(LanguageDialog::Languages, item.row, item.column);
            QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(DID_OK)),
                              Qt::LeftButton);
            // The runner itself answers DID_CANCEL, so the choice of OK reaches the dialog through
            // the click alone.
            return DID_CANCEL;
        });
        main.send(WM_COMMAND, CMD_LANGUAGE);
        TemplateDialog::setModalRunner(nullptr);
        // Lets posted messages run, so that the caller reads the texts as they are after the
        // switch.
        drain();
    }
};

TEST_F(ButtonTextsTest, EveryButtonHasItsHintWithItsKeysAndANameOfItsOwn) {
    MainWindow& main = openIn(LanguageTable::English);
    struct Case {
        int command;
        const char* toolTip;
        const char* name;
    };
    // A tooltip is the hint followed by its keys in brackets. Two keys share one pair of brackets,
    // as in "(Alt+F4, Ctrl+Q)".
    const Case cases[] = {
        {CMD_PEOPLE, "Show or add a person's biorhythm chart (Ctrl+O)", "People"},
        {CMD_VIEW_OPTIONS, "Display options (Ctrl+G)", "View options"},
        {CMD_PAIR_MATCHING, "Pair matching (Ctrl+M)", "Pair matching"},
        {CMD_LEGEND, "Show or hide legend (Ctrl+L)", "Legend"},
        {CMD_INTERPRETATION, "Show or hide interpretation (Ctrl+I)", "Interpretation"},
        {CMD_LANGUAGE, "Select language (Ctrl+Shift+L)", "Language"},
        {CMD_PRINT, "Print (Ctrl+P)", "Print"},
        {CMD_BACK_BLOCK, "Go back blockwise (Ctrl+Left)", "Back one block"},
        {CMD_BACK_DAY, "Go back daywise (Left)", "Back one day"},
        {CMD_FORWARD_DAY, "Go forward daywise (Right)", "Forward one day"},
        {CMD_FORWARD_BLOCK, "Go forward blockwise (Ctrl+Right)", "Forward one block"},
        {CMD_EXIT, "Exit program (Alt+F4, Ctrl+Q)", "Exit"},
        {CMD_PROGRAM_INFO, "Program information (F1)", "Program information"},
    };
    for (const Case& c : cases) {
        const Shown button = shown(main, c.command);
        EXPECT_EQ(button.toolTip, QString::fromUtf8(c.toolTip)) << c.command;
        EXPECT_EQ(button.name, QString::fromUtf8(c.name)) << c.command;
        // The description is held against the hint for the same command, not against the tooltip
        // with its keys.
        EXPECT_EQ(button.description, ButtonTexts::hint(c.command, TestState::catalogue()))
            << c.command;
    }
    EXPECT_EQ(main.chart()->accessibleName(), QStringLiteral("Biorhythm chart"));
    EXPECT_FALSE(main.chart()->accessibleDescription().isEmpty());
}

TEST_F(ButtonTextsTest, TextsFollowALanguageSwitchKeyNamesIncluded) {
    MainWindow& main = openIn(LanguageTable::English);
    const Shown english = shown(main, CMD_PEOPLE);
    const QString englishChart = main.chart()->accessibleDescription();

    switchTo(main, LanguageTable::German);
    // Stops here if the dialog changed nothing, as the comparisons below would then only repeat
    // that failure.
    ASSERT_EQ(TestState::catalogue().activeModuleIndex(), LanguageTable::German);

    const Shown german = shown(main, CMD_PEOPLE);
    EXPECT_EQ(german.toolTip,
              QString::fromUtf8("Biorhythmus einer Person anzeigen oder hinzufügen (Strg+O)"));
    EXPECT_EQ(german.name, QStringLiteral("Personen"));
    EXPECT_EQ(shown(main, CMD_EXIT).toolTip, QStringLiteral("Programm beenden (Alt+F4, Strg+Q)"));
    EXPECT_EQ(main.chart()->accessibleName(), QStringLiteral("Biorhythmus-Diagramm"));
    EXPECT_NE(main.chart()->accessibleDescription(), englishChart);

    // The way back must bring the first tooltip again, with "Ctrl" in place of "Strg".
    switchTo(main, LanguageTable::English);
    EXPECT_EQ(shown(main, CMD_PEOPLE).toolTip, english.toolTip);
}

// Screen readers tell the buttons apart by their names, in every language.
class ButtonNamesTest : public ButtonTextsTest, public ::testing::WithParamInterface<int> {};

// Runs once for each language index. The assertion on the active module keeps a module that failed
// to load from passing under another language's texts.
TEST_P(ButtonNamesTest, NamesAreDistinctAndEveryTooltipNamesAKey) {
    MainWindow& main = openIn(GetParam());
    ASSERT_EQ(TestState::catalogue().activeModuleIndex(), GetParam());
    QSet<QString> names;
    for (const ToolbarButton& button : ToolbarLayout::buttons(GetParam(), true)) {
        const Shown texts = shown(main, button.command);
        EXPECT_FALSE(texts.name.isEmpty()) << button.command;
        EXPECT_TRUE(texts.toolTip.endsWith(u')')) << texts.toolTip.toStdString();
        // A set drops repeats, so two buttons with one name would leave 12 entries and fail the
        // count below.
        names.insert(texts.name);
    }
    EXPECT_EQ(names.size(), 13);
}

// Range leaves out its end, so the indexes are 0 to 4.
INSTANTIATE_TEST_SUITE_P(Languages, ButtonNamesTest, ::testing::Range(0, 5));
