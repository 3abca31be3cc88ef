// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// A recursive mutex semaphore: the owner may request it again without
// blocking, and the number of outstanding requests can be queried (0 when
// the mutex is free).
//
// Built on a plain mutex and a condition variable, whose every step the
// thread sanitizer follows, so that it can check what this mutex guards
// (a timed lock of the C++ library waits in a call it cannot see).
class Mutex {
public:
    static constexpr int WaitForever = -1;

    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Returns true when the calling thread now owns the mutex. A timeout of 0
    // returns at once; WaitForever waits without limit.
    bool request(int timeoutMilliseconds = WaitForever);
    // Gives back one request; a thread that does not own the mutex is ignored.
    void release();
    // Requests held by the owner, 0 when free.
    int requestCount() const { return count_.load(); }
    bool ownedByCaller() const;

private:
    std::mutex state_; // held only while the owner and the count change
    std::condition_variable freed_;
    std::atomic<std::thread::id> owner_{};
    std::atomic<int> count_{0};
};

// Holds a mutex for a scope.
class MutexLocker {
public:
    explicit MutexLocker(Mutex& mutex) : mutex_(mutex) { mutex_.request(); }
    ~MutexLocker() { mutex_.release(); }
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

private:
    Mutex& mutex_;
};
