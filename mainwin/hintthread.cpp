#include "mainwin/hintthread.h"

#include "platform/criticalsection.h"

#include <QMetaObject>
#include <chrono>

HintThread::HintThread(QObject* context, std::function<void()> pass)
    : context_(context), pass_(std::move(pass)) {}

HintThread::~HintThread() {
    stop();
}

void HintThread::start() {
    if (thread_.joinable())
        return;
    stopFlag_.store(false);
    passQueued_.store(false);
    thread_ = std::thread([this] { run(); });
}

void HintThread::stop() {
    {
        CriticalSection section;
        stopFlag_.store(true);
    }
    if (thread_.joinable())
        thread_.join();
}

void HintThread::run() {
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMilliseconds));
        if (!passQueued_.exchange(true)) {
            QMetaObject::invokeMethod(
                context_,
                [this] {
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
