// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/mutex.h"

#include "platform/instancelock.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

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
