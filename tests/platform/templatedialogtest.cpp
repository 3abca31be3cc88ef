#include "platform/templatedialog.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Records what the handlers receive.
class ProbeDialog : public TemplateDialog {
public:
    using TemplateDialog::TemplateDialog;
    std::vector<std::pair<int, int>> notifications;

protected:
    void control(int id, int code) override { notifications.emplace_back(id, code); }
};

DialogTemplate sample() {
    DialogTemplate t;
    t.title = "Sample";
    t.cx = 100;
    t.cy = 80;
    t.controls = {
        {12388, "listbox", 5, 22, 90, 50, "", {}, 0, 0},
        {12324, "pushbutton", 5, 4, 40, 12, "~OK", {"default"}, 0, 0},
        {12389, "pushbutton", 50, 4, 40, 12, "R&D ~Settings", {}, 0, 0},
    };
    return t;
}

TEST(TemplateDialog, PlacesControlsInDialogUnitsFromTheLowerLeft) {
    ProbeDialog dialog(sample());
    EXPECT_GT(dialog.unitWidth(), 0.5);
    EXPECT_EQ(dialog.width(), qRound(100 * dialog.unitWidth()));
    EXPECT_EQ(dialog.height(), qRound(80 * dialog.unitHeight()));
    const QRect ok = dialog.controlWidget(12324)->geometry();
    // y 4, height 12 of 80: the top edge is 64 units down.
    EXPECT_EQ(ok.top(), qRound(64 * dialog.unitHeight()));
    EXPECT_EQ(ok.left(), qRound(5 * dialog.unitWidth()));
    EXPECT_EQ(static_cast<QAbstractButton*>(dialog.controlWidget(12324))->text(), "&OK");
    EXPECT_EQ(static_cast<QAbstractButton*>(dialog.controlWidget(12389))->text(), "R&&D &Settings");
}

TEST(TemplateDialog, ListBoxSortsSearchesExactlyAndReportsEnter) {
    ProbeDialog dialog(sample());
    dialog.openWithoutWaiting();
    for (const char* name : {"beta", "Alpha", "alpha", "Gamma"})
        dialog.insertItemSorted(12388, name);
    EXPECT_EQ(dialog.itemAt(12388, 0), "Alpha");
    EXPECT_EQ(dialog.itemAt(12388, 1), "alpha");
    EXPECT_EQ(dialog.itemAt(12388, 3), "Gamma");
    EXPECT_EQ(dialog.searchExact(12388, "alpha"), 1);
    EXPECT_EQ(dialog.searchExact(12388, "alph"), TemplateDialog::NoItem);

    auto* list = static_cast<QListWidget*>(dialog.controlWidget(12388));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(2)).center());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(dialog.selectedItem(12388), 2);
    EXPECT_NE(std::find(dialog.notifications.begin(), dialog.notifications.end(),
                        std::make_pair(12388, TemplateDialog::ListEnter)),
              dialog.notifications.end());

    QTest::mouseClick(static_cast<QAbstractButton*>(dialog.controlWidget(12389)), Qt::LeftButton);
    EXPECT_TRUE(dialog.isRunning()); // only OK and Cancel end it by themselves
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(dialog.endId(), TemplateDialog::CancelId);
}

} // namespace
