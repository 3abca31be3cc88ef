// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/saveretry.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Each try comes twice as long after the one before, up to the longest
// wait; a success ends them, and the next failure starts at the first
// wait again.
TEST(SaveRetry, WaitsTwiceAsLongEachTimeUpToTheLongestUntilASaveSucceeds) {
    std::vector<int> waits; // the wait before each try
    std::size_t failures = 5;
    SaveRetry retry([&] {
        waits.push_back(retry.nextWait());
        return waits.size() > failures;
    });
    retry.setWaits(10, 40);

    retry.saved(false);
    retry.saved(false); // a second failure meanwhile does not push the try back
    EXPECT_TRUE(retry.pending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !retry.pending(); }, 10000));
    EXPECT_EQ(waits, (std::vector<int>{10, 20, 40, 40, 40, 40}));
    EXPECT_EQ(retry.nextWait(), 10);

    // A save made elsewhere that succeeds, or the end, stops the tries.
    waits.clear();
    retry.saved(false);
    retry.saved(true);
    retry.saved(false);
    retry.stop();
    QTest::qWait(60);
    EXPECT_TRUE(waits.empty());
    EXPECT_FALSE(retry.pending());
}

} // namespace
