// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/qttranslations.h"

#include "platform/print/printjobsettingsdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks that installing a language changes the texts Qt itself supplies, and that the print job
// settings dialog shows the texts it is given and obeys its OK letter. The text helpers build a
// new button box or key sequence at each call, so they read the language in force at that moment.
// That language is shared by the whole process, which is why the fixture resets it after each of
// its tests.
QString cancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(u'&');
}

// NativeText is the translated form, "Strg+O" in German; PortableText would stay "Ctrl+O" in every
// language.
QString ctrlO() {
    return QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText);
}

class QtTranslationsTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT has left the test body early, so a later test does not start
    // with foreign texts.
    void TearDown() override { QtTranslations::install(QString()); }
};

} // namespace

TEST_F(QtTranslationsTest, StandardButtonsAndKeyNamesFollowTheInstalledLanguage) {
    struct Case {
        const char* language;
        const char* cancel;
        const char* ctrlO;
    };
    // A null ctrlO skips the key name check for that language. The bytes c2 b7 are one middle dot
    // in UTF-8, so the expected texts are read with fromUtf8; Latin-1 would make two characters of
    // them.
    const Case cases[] = {
        {"de", "Abbrechen", "Strg+O"},
        {"nl", "Annuleren", nullptr},
        {"es", "Cancelar", nullptr},
        {"ca", "Cancel\xc2\xb7la", nullptr},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QtTranslations::install(QString::fromLatin1(c.language))) << c.language;
        EXPECT_EQ(QtTranslations::installedLanguage(), QString::fromLatin1(c.language));
        EXPECT_EQ(cancelText(), QString::fromUtf8(c.cancel)) << c.language;
        if (c.ctrlO) {
            EXPECT_EQ(ctrlO(), QString::fromUtf8(c.ctrlO)) << c.language;
        }
    }
    // English, and a language Qt has no texts for, go back to Qt's own.
    for (const char* language : {"en", "xx"}) {
        // German goes in first each time, so finding English afterwards shows that the refused
        // install also took the previous language away.
        QtTranslations::install(QStringLiteral("de"));
        // False means that no translation is in place, so "en" gives it too, although the texts
        // then are the English ones.
        EXPECT_FALSE(QtTranslations::install(QString::fromLatin1(language))) << language;
        EXPECT_TRUE(QtTranslations::installedLanguage().isEmpty());
        EXPECT_EQ(cancelText(), QStringLiteral("Cancel")) << language;
        EXPECT_EQ(ctrlO(), QStringLiteral("Ctrl+O")) << language;
    }
}

TEST(PrintJobSettingsDialogTest, SaysWhatItIsGiven) {
    PrintQueue queue;
    queue.label = QStringLiteral("Office");
    queue.pageSizes = {QPageSize(QPageSize::A4)};
    queue.colorModes = {QPrinter::Color, QPrinter::GrayScale};
    queue.duplexModes = {QPrinter::DuplexNone, QPrinter::DuplexLongSide};
    PrintingTexts texts;
    texts.jobSettingsTitle = QStringLiteral("Auftrag: %1");
    texts.paperLabel = QStringLiteral("Papier:");
    texts.landscape = QStringLiteral("Querformat");
    texts.blackAndWhite = QStringLiteral("Schwarzweiß");
    texts.twoSidedLongEdge = QStringLiteral("Beidseitig, lange Kante");
    texts.ok = QStringLiteral("~OK");
    texts.cancel = QStringLiteral("~Abbrechen");

    PrintJobSettingsDialog dialog(queue, texts);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Auftrag: Office"));
    // The whole title fits its title bar.
    EXPECT_GT(dialog.minimumWidth(), dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()));
    QStringList labels, entries;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    for (const QComboBox* box : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
    EXPECT_TRUE(labels.contains(QStringLiteral("Papier:"))) << labels.join(u'|').toStdString();
    for (const QString& entry : {texts.landscape, texts.blackAndWhite, texts.twoSidedLongEdge})
        EXPECT_TRUE(entries.contains(entry)) << entry.toStdString();
    QStringList buttons;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        buttons << button->text();
    // Sorted so that the order in which the dialog creates its buttons does not matter. The "~" of
    // the given texts has become Qt's "&" mnemonic mark.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Abbrechen"), QStringLiteral("&OK")}));
}

// Alt+O and then at once Escape: the OK has been pressed before the Escape
// comes, so the settings are taken.
TEST(PrintJobSettingsDialogTest, ItsOkLetterActsBeforeAFollowingEscape) {
    PrintQueue queue;
    queue.pageSizes = {QPageSize(QPageSize::A4)};
    PrintJobSettingsDialog dialog(queue, PrintingTexts());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // There may be no focus widget if the window has not become active; the dialog itself then
    // gets the keys. The choice is made once, so both keys go to the same widget.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &dialog;
    QTest::keyClick(focus, Qt::Key_O, Qt::AltModifier);
    // If the letter has already closed the dialog, there is nothing left for Escape to act on.
    if (dialog.isVisible())
        QTest::keyClick(focus, Qt::Key_Escape);
    // A dialog's result starts as Rejected, so this fails both when Escape wins and when Alt+O
    // does nothing.
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
