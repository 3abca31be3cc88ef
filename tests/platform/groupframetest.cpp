// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/groupframe.h"

#include "platform/dialog/templatedialog.h"
#include "platform/files/languagemodule.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A module, and the dialog font's point size: the normal one and twice
// it, as a screen at scale 2 gives the dialog units.
struct Layout {
    const char* module;
    double fontScale;
};

// Runs the test once for each module and font scale. The application font is shared by the whole
// process, so it is changed before a dialog is built and put back afterwards.
class GroupFrameLayout : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        saved_ = QApplication::font();
        QFont font = saved_;
        font.setPointSizeF(saved_.pointSizeF() * GetParam().fontScale);
        QApplication::setFont(font);
        const QDir bin(qEnvironmentVariable("CYCLARIN_BIN_DIR"));
        module_ = LanguageModule::load(bin.filePath(QString::fromLatin1(GetParam().module)));
        // A fatal failure in SetUp keeps the test body from running, so the body may use module_
        // without checking it.
        ASSERT_TRUE(module_);
    }
    void TearDown() override { QApplication::setFont(saved_); }

    std::unique_ptr<LanguageModule> module_;
    QFont saved_;
};

// The four lines of a frame, each as the rectangle it covers (two pixels
// wide, the etched line and its light companion).
std::vector<QRect> frameLines(const QRect& f) {
    // QRect's right() and bottom() are the last pixel inside, so the far lines reach one pixel
    // beyond the frame. With left 0 and width 10, right() is 9 and the right line covers columns 9
    // and 10; the top line is therefore 11 wide.
    return {
        QRect(f.left(), f.top(), f.width() + 1, 2), QRect(f.left(), f.bottom(), f.width() + 1, 2),
        QRect(f.left(), f.top(), 2, f.height() + 1), QRect(f.right(), f.top(), 2, f.height() + 1)};
}

} // namespace

TEST_P(GroupFrameLayout, CaptionsAndFramesTouchNoOtherControl) {
    for (int id : {1, 2, 14, 15, 16, 21}) {
        const DialogTemplate* dialogTemplate = module_->dialog(id);
        ASSERT_TRUE(dialogTemplate) << id;
        TemplateDialog dialog(*dialogTemplate);
        const QList<QWidget*> controls =
            dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const QWidget* control : controls) {
            // No meta-objects of our own: qobject_cast would take any widget.
            const auto* group = dynamic_cast<const GroupFrame*>(control);
            if (!group)
                continue;
            // The group reports its caption and frame in its own coordinates; adding its position
            // puts them in the dialog's, where geometry() places the other controls.
            const QPoint at = group->pos();
            const QRect caption = group->captionRect().translated(at);
            const std::vector<QRect> lines = frameLines(group->frameRect().translated(at));
            // The caption shows whole.
            EXPECT_GE(group->captionRect().width(),
                      group->fontMetrics().horizontalAdvance(group->title()))
                << id << " " << group->title().toStdString();
            for (const QWidget* other : controls) {
                // The dialog is never shown, so isVisible() would be false for all its controls;
                // isHidden() singles out those hidden explicitly.
                if (other == group || other->isHidden())
                    continue;
                const QRect r = other->geometry();
                const std::string what = std::to_string(id) + " " + group->title().toStdString() +
                                         " and " + other->metaObject()->className() + " at " +
                                         std::to_string(r.x()) + "," + std::to_string(r.y());
                EXPECT_FALSE(caption.intersects(r)) << "caption touches " << what;
                // The four lines are tested one by one because controls may lie inside the frame,
                // where they would intersect its full rectangle.
                for (const QRect& line : lines)
                    EXPECT_FALSE(line.intersects(r)) << "frame touches " << what;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modules, GroupFrameLayout,
    ::testing::Values(Layout{"ENGLISH.DLL", 1}, Layout{"ENGLISH.DLL", 2}, Layout{"DEUTSCH.DLL", 1},
                      Layout{"DEUTSCH.DLL", 2}, Layout{"NEDERLAN.DLL", 1}, Layout{"ESPANOL.DLL", 1},
                      Layout{"CATALA.DLL", 1}, Layout{"CATALA.DLL", 2}),
    [](const ::testing::TestParamInfo<Layout>& info) {
        // Test names may not contain a dot, so the extension is cut off: "ENGLISH.DLL" at scale 2
        // becomes "ENGLISHDouble". The ending also keeps the two scales of one module apart, as
        // names must be unique.
        return QString::fromLatin1(info.param.module).section(u'.', 0, 0).toStdString() +
               (info.param.fontScale > 1 ? "Double" : "Normal");
    });
