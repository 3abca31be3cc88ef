// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/mutex.h"

#include <chrono>

bool Mutex::request(int timeoutMilliseconds) {
    const std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> lock(state_);
    if (count_.load() > 0 && owner_.load() == self) {
        count_.fetch_add(1);
        return true;
    }
    const auto isFree = [this] { return count_.load() == 0; };
    if (timeoutMilliseconds < 0)
        freed_.wait(lock, isFree);
    else if (!freed_.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), isFree))
        return false;
    owner_.store(self);
    count_.store(1);
    return true;
}

void Mutex::release() {
    const std::lock_guard<std::mutex> lock(state_);
    if (count_.load() == 0 || owner_.load() != std::this_thread::get_id())
        return;
    if (count_.fetch_sub(1) == 1) {
        owner_.store(std::thread::id{});
        // Under the lock: a waiter that takes the mutex over may destroy it
        // as soon as the lock is free.
        freed_.notify_one();
    }
}

bool Mutex::ownedByCaller() const {
    return count_.load() > 0 && owner_.load() == std::this_thread::get_id();
}
