// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/x11/pointerprobe.h"

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// The thread that polls the pointer ten times a second. Widgets and the
// cursor belong to the window thread, so each pass only hands the work to
// that thread (queued) and sleeps again; a pass still waiting is not
// queued twice. While the pointer rests a pass would find nothing new, so
// none is handed over: the window thread sleeps on.
class HintThread {
public:
    static constexpr int PollMilliseconds = 100;

    // pass runs on context's thread; a pass queued for a context that has
    // been destroyed is dropped. The context must outlive this object.
    HintThread(QObject* context, std::function<void()> pass);
    ~HintThread();
    HintThread(const HintThread&) = delete;
    HintThread& operator=(const HintThread&) = delete;

    // Clears the stop flag and starts polling.
    void start();
    // Sets the stop flag inside the critical section, wakes the thread
    // from its sleep and waits for it to leave its loop.
    void stop();
    bool isRunning() const { return thread_.joinable(); }

private:
    void run();

    QObject* context_;
    std::function<void()> pass_;
    // Made with the thread's start, on the window thread; used by the thread only.
    PointerProbe pointer_{nullptr};
    std::thread thread_;
    // The sleep between passes ends early when the thread is stopped, so
    // that closing the program does not wait out a poll.
    std::mutex sleepMutex_;
    std::condition_variable wakeUp_;
    std::atomic<bool> stopFlag_{false};
    std::atomic<bool> passQueued_{false};
};
