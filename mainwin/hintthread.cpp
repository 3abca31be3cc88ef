// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/hintthread.h"

#include "platform/system/criticalsection.h"

#include <QMetaObject>
#include <chrono>

// Watches the pointer on a thread of its own and hands each movement to the context's thread as a
// queued call. passQueued_ is set by the polling thread and cleared by the queued call, which
// keeps at most one waiting; stopFlag_ ends the loop.
HintThread::HintThread(QObject* context, std::function<void()> pass)
    : context_(context), pass_(std::move(pass)) {}

HintThread::~HintThread() {
    // Destroying a std::thread that is still joinable would terminate the program.
    stop();
}

void HintThread::start() {
    // Joinable means started and not yet stopped; assigning a new thread over it would terminate
    // the program.
    if (thread_.joinable())
        return;
    stopFlag_.store(false);
    passQueued_.store(false);
    pointer_ = PointerProbe();
    thread_ = std::thread([this] { run(); });
}

void HintThread::stop() {
    {
        CriticalSection section;
        stopFlag_.store(true);
    }
    {
        // Under the sleep's mutex, so the wake-up cannot fall between the
        // thread's look at the flag and its wait.
        const std::lock_guard<std::mutex> lock(sleepMutex_);
    }
    wakeUp_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void HintThread::run() {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(sleepMutex_);
            // Returns the predicate's value: true once stop is asked for, false when the 100 ms
            // have run out.
            if (wakeUp_.wait_for(lock, std::chrono::milliseconds(PollMilliseconds),
                                 [this] { return stopFlag_.load(); }))
                break;
        }
        if (!pointer_.moved())
            continue;
        if (!passQueued_.exchange(true)) {
            QMetaObject::invokeMethod(
                context_,
                [this] {
                    // Cleared before the pass runs, so a movement noticed during the pass can
                    // queue another.
                    passQueued_.store(false);
                    if (!stopFlag_.load())
                        pass_();
                },
                Qt::QueuedConnection);
        }
        if (stopFlag_.load())
            break;
    }
}
