// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/palette.h"

#include <QPalette>
#include <gtest/gtest.h>

// The measure that the dark colours are held to: known pairs from the
// guidelines' own examples.
TEST(PaletteTest, ContrastRatiosAsTheGuidelinesDefineThem) {
    struct Case {
        QColor a, b;
        double ratio;
    };
    const Case cases[] = {
        {Qt::white, Qt::black, 21.0},
        {Qt::black, Qt::white, 21.0},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0, 0, 255), Qt::white, 8.59},
        {QColor(0xcc, 0xcc, 0xcc), QColor(0xcc, 0xcc, 0xcc), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Palette::contrastRatio(c.a, c.b), c.ratio, 0.01) << c.a.name().toStdString();
}

TEST(PaletteTest, DarkWhenTheWindowIsDarkerThanItsText) {
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(239, 239, 239));
    palette.setColor(QPalette::WindowText, Qt::black);
    EXPECT_EQ(Palette::schemeOf(palette), ColorScheme::Light);
    palette.setColor(QPalette::Window, QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    EXPECT_EQ(Palette::schemeOf(palette), ColorScheme::Dark);
    // Equal colours are not dark: nothing to go by, so the page's look.
    palette.setColor(QPalette::WindowText, QColor(53, 53, 53));
    EXPECT_EQ(Palette::schemeOf(palette), ColorScheme::Light);
}
