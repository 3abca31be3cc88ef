// SPDX-License-Identifier: GPL-3.0-or-later
#include "mutex.h"

#include <chrono>

bool Mutex::request(int timeoutMilliseconds) {
    bool granted;
    if (timeoutMilliseconds < 0)
        granted = (mutex_.lock(), true);
    else if (timeoutMilliseconds == 0)
        granted = mutex_.try_lock();
    else
        granted = mutex_.try_lock_for(std::chrono::milliseconds(timeoutMilliseconds));
    if (granted) {
        owner_.store(std::this_thread::get_id());
        count_.fetch_add(1);
    }
    return granted;
}

void Mutex::release() {
    // A thread that does not hold the mutex changes nothing here.
    if (!ownedByCaller())
        return;
    // Only the last of nested releases clears the owner, and it does so before the unlock:
    // afterwards another thread may already have stored its own id, which a late clear would wipe
    // out.
    if (count_.fetch_sub(1) == 1)
        owner_.store(std::thread::id{});
    mutex_.unlock();
}

bool Mutex::ownedByCaller() const {
    return count_.load() > 0 && owner_.load() == std::this_thread::get_id();
}
