// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/mutex.h"

#include "platform/system/instancelock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

TEST(Mutex, OwnerRequestsNestAndOthersTimeOut) {
    Mutex mutex;
    EXPECT_EQ(mutex.requestCount(), 0);
    ASSERT_TRUE(mutex.request());
    ASSERT_TRUE(mutex.request(0));
    EXPECT_EQ(mutex.requestCount(), 2);

    bool grantedElsewhere = true;
    std::thread other([&] { grantedElsewhere = mutex.request(20); });
    other.join();
    EXPECT_FALSE(grantedElsewhere);

    mutex.release();
    mutex.release();
    EXPECT_EQ(mutex.requestCount(), 0);
    std::thread later([&] {
        grantedElsewhere = mutex.request(0);
        if (grantedElsewhere)
            mutex.release();
    });
    later.join();
    EXPECT_TRUE(grantedElsewhere);
    mutex.release(); // not the owner: ignored
    EXPECT_EQ(mutex.requestCount(), 0);
}

// Threads that take turns: every increment under the mutex counts, a
// waiter without limit gets the mutex once it is free, and a waiter with a
// time-out gets it too when it is freed in time. Under the thread sanitizer
// this also shows that the mutex orders what it guards.
TEST(Mutex, GuardsWhatItHoldsAcrossThreads) {
    Mutex mutex;
    int guarded = 0; // a plain int: only the mutex orders its accesses
    constexpr int Threads = 4, Rounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t)
        threads.emplace_back([&mutex, &guarded, t] {
            for (int i = 0; i < Rounds; ++i) {
                const bool timed = (i + t) % 2 == 0;
                ASSERT_TRUE(timed ? mutex.request(60000) : mutex.request());
                MutexLocker nested(mutex);
                EXPECT_EQ(mutex.requestCount(), 2);
                ++guarded;
                mutex.release();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(guarded, Threads * Rounds);
    EXPECT_EQ(mutex.requestCount(), 0);
}

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    InstanceLock first(QStringLiteral("QVMK-CyclarinSem"));
    InstanceLock second(QStringLiteral("QVMK-CyclarinSem"));
    EXPECT_TRUE(first.filePath().startsWith(runtime.path()));
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_EQ(second.acquire(), InstanceLock::Result::HeldElsewhere);
    first.release();
    EXPECT_TRUE(second.tryAcquire());
}

} // namespace
