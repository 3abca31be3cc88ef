// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/exportchoices.h"

#include "core/settingsprofile.h"
#include "platform/files/profilestore.h"
#include "testsupport.h"

#include <gtest/gtest.h>

namespace {

using Layout = ChartExport::Layout;

// Takes export choices through a full round trip: they are written to a profile file, read back by
// a second store and compared format by format, and then hand-made lines are fed in to see which
// values fall back to the defaults. SetUp opens the store before the test has written anything, so
// a first read shows each format's own default. Tests that need given contents go through
// writeFile, which puts the lines on disk and opens the store again.
class ExportChoicesTest : public ::testing::Test {
protected:
    void SetUp() override { store.open(profile()); }
    QString profile() const { return dir.file(QStringLiteral("CYC.INI")); }
    void writeFile(const QByteArray& lines) {
        dir.write(QStringLiteral("CYC.INI"), "[Cyclarin]\n" + lines);
        store.open(profile());
    }
    // The result of formatOf is dereferenced unchecked, so name must be an extension it knows;
    // "png" is looked up as "x.png".
    static const ChartExport::Format& format(const char* name) {
        return *ChartExport::formatOf(QStringLiteral("x.") + QLatin1String(name));
    }

    TestDirectory dir;
    ProfileStore store;
    // Built from store, so it has to stay declared after it.
    SettingsProfile settings{store};
};

TEST_F(ExportChoicesTest, ChoicesComeBackFromTheFileAndStartAsEachFormatsOwn) {
    const ExportChoices fresh = ExportChoices::read(settings);
    EXPECT_EQ(fresh.layout(format("png")), Layout::Screen);
    EXPECT_EQ(fresh.layout(format("svg")), Layout::Screen);
    EXPECT_EQ(fresh.layout(format("pdf")), Layout::Page);
    EXPECT_TRUE(fresh.size().isEmpty());

    ExportChoices chosen = fresh;
    chosen.setLayout(format("png"), Layout::Page);
    chosen.setLayout(format("pdf"), Layout::Screen);
    chosen.setSize(QSize(1920, 1080));
    chosen.write(settings);
    store.close();
    const QByteArray written = dir.read(QStringLiteral("CYC.INI"));
    EXPECT_TRUE(written.contains("ExportLayoutPNG=page\nExportLayoutSVG=screen\n"
                                 "ExportLayoutPDF=screen\nExportSize=1920x1080\n"))
        << written.toStdString();

    // A second store has to load the file itself, so these values cannot come from the first one's
    // memory.
    ProfileStore reopened;
    reopened.open(profile());
    SettingsProfile again{reopened};
    const ExportChoices read = ExportChoices::read(again);
    EXPECT_EQ(read.layout(format("png")), Layout::Page);
    EXPECT_EQ(read.layout(format("svg")), Layout::Screen);
    EXPECT_EQ(read.layout(format("pdf")), Layout::Screen);
    EXPECT_EQ(read.size(), QSize(1920, 1080));

    // The window's size is kept as no size, to follow the window.
    chosen.setSize(QSize());
    chosen.write(again);
    // The fallback "none" tells a key stored with an empty value from a key that is absent.
    EXPECT_EQ(again.readText(ProfileKey::ExportSize, QStringLiteral("none"), 32), "");
    EXPECT_TRUE(ExportChoices::read(again).size().isEmpty());
}

// A hand-edited value that the dialog could not have written reads as the default.
TEST_F(ExportChoicesTest, StoredValuesThatCannotBeUsedReadAsTheDefaults) {
    struct Case {
        const char* layout;
        const char* size;
        Layout expectedLayout; // of the PDF, whose own is the page
        QSize expectedSize;
    };
    // Layout and size are judged separately: "page" rows test only the size. Case is ignored in
    // the layout but a leading space is not. Each side of a size may run from 1 to 10000, and one
    // bad side, as in 10001x100, drops the whole size.
    for (const Case& c : {
             Case{"screen", "1x1", Layout::Screen, {1, 1}},
             Case{"SCREEN", "10000x10000", Layout::Screen, {10000, 10000}},
             Case{"printed", "0x480", Layout::Page, {}},
             Case{"", "-640x480", Layout::Page, {}},
             Case{"0", "10001x100", Layout::Page, {}},
             Case{"screen page", "99999999999x1", Layout::Page, {}},
             Case{" screen", "1280", Layout::Page, {}},
             Case{"scr\xc3\xa9\x65n", "1280x720x2", Layout::Page, {}},
             Case{"page", "big", Layout::Page, {}},
             Case{"page", "1280 x 720", Layout::Page, {}},
         }) {
        writeFile(QByteArray("ExportLayoutPDF=") + c.layout + "\nExportSize=" + c.size + "\n");
        const ExportChoices read = ExportChoices::read(settings);
        EXPECT_EQ(read.layout(format("pdf")), c.expectedLayout) << c.layout;
        EXPECT_EQ(read.size(), c.expectedSize) << c.size;
        // No row writes a PNG layout, so a bad PDF value must not spill over to it.
        EXPECT_EQ(read.layout(format("png")), Layout::Screen);
    }
}

} // namespace
