// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/clientwindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// Gives a tip in its left half only, and says where it was asked.
class TipWindow : public ClientWindow {
public:
    // Mutable because toolTipAt is const; the start value lies outside the window, so it cannot
    // pass for a real question.
    mutable Point asked{-1, -1};
    ToolTip toolTipAt(const Point& point) const override {
        asked = point;
        if (point.x >= width() / 2)
            return {};
        return {QStringLiteral("<i>Ann</i> & Bo\nline two"), Rect{0, 0, width() / 2, height()}};
    }
};

// Delivers the tooltip event directly and before returning, so no test has to wait for the hover
// delay.
void restAt(QWidget& widget, const QPoint& at) {
    QHelpEvent event(QEvent::ToolTip, at, widget.mapToGlobal(at));
    QApplication::sendEvent(&widget, &event);
}

} // namespace

TEST(ClientWindowToolTip, ShowsTheWindowsTipAsTextWithItsLinesAndHidesOutsideIt) {
    TipWindow window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    restAt(window, QPoint(10, 0)); // the top row is y = 99 in window coordinates
    EXPECT_EQ(window.asked, (Point{10, 99}));
    ASSERT_TRUE(QToolTip::isVisible());
    const QString shown = QToolTip::text();
    // The tip's markup characters arrive escaped and its newline as a break, so names cannot act
    // as rich text.
    EXPECT_TRUE(shown.contains("&lt;i&gt;Ann&lt;/i&gt; &amp; Bo<br>line two"))
        << shown.toStdString();

    // With a width of 200 the tip ends at x = 100, so 150 gets an empty one. Hiding may lag, hence
    // the wait.
    restAt(window, QPoint(150, 50));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}
