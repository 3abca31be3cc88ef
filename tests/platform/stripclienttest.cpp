// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/stripclient.h"

#include "platform/window/window.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Checks that a client area keeps its top and bottom strips at their fixed heights and gives the
// middle widget the rest, in whatever order they are set. The counter serves as the owner passed
// to each client and counts the paint messages it receives before handing them on to Window.
class PaintCounter : public Window {
public:
    int paints = 0;

protected:
    MessageResult dispatch(const Message& message) override {
        if (message.id == WM_PAINT)
            ++paints;
        return Window::dispatch(message);
    }
};

QWidget* strip(QWidget* parent, int height) {
    auto* widget = new QWidget(parent);
    widget->setFixedHeight(height);
    return widget;
}

} // namespace

TEST(StripClient, StacksTopMiddleAndBottomWhateverTheOrderTheyCome) {
    PaintCounter owner;
    StripClient client(owner);
    client.resize(300, 200);
    QWidget* bottom = strip(&client, 20);
    client.setBottom(bottom);
    QWidget* top = strip(&client, 30);
    client.setTop(top);
    auto* first = new QWidget(&client);
    client.setMiddle(first);
    client.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&client));
    EXPECT_EQ(top->geometry(), QRect(0, 0, 300, 30));
    // The middle gets what the strips leave: 200 - 30 - 20 = 150, starting below the top strip.
    EXPECT_EQ(first->geometry(), QRect(0, 30, 300, 150));
    EXPECT_EQ(bottom->geometry(), QRect(0, 180, 300, 20));

    // A new middle takes the old one's place, not a strip's.
    auto* second = new QWidget(&client);
    client.setMiddle(second);
    client.resize(300, 250);
    // Lets a layout that is still posted run before the new geometry is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(second->geometry(), QRect(0, 30, 300, 200));
    EXPECT_EQ(bottom->geometry(), QRect(0, 230, 300, 20));

    // The owner is never shown itself, so its paint messages come from the client's painting.
    EXPECT_GT(owner.paints, 0);
    EXPECT_EQ(client.focusPolicy(), Qt::StrongFocus);
}

TEST(StripClient, WithoutAMiddleTheStripsKeepToTheEdges) {
    PaintCounter owner;
    StripClient client(owner);
    client.resize(300, 200);
    QWidget* top = strip(&client, 30);
    QWidget* bottom = strip(&client, 20);
    client.setTop(top);
    client.setBottom(bottom);
    client.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&client));
    EXPECT_EQ(top->geometry().top(), 0);
    // QRect::bottom is the last row inside: 180 + 20 - 1 = 199.
    EXPECT_EQ(bottom->geometry().bottom(), 199);
}
