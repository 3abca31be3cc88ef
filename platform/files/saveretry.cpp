// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/saveretry.h"

#include <QTimer>
#include <algorithm>

SaveRetry::SaveRetry(std::function<bool()> save) : save_(std::move(save)) {}

SaveRetry::~SaveRetry() = default;

void SaveRetry::saved(bool ok) {
    if (ok) {
        stop();
        return;
    }
    // A try that is already due keeps its time; restarting the timer at each failed save would
    // push it back again and again.
    if (pending())
        return;
    if (!timer_) {
        timer_ = std::make_unique<QTimer>();
        timer_->setSingleShot(true);
        QObject::connect(timer_.get(), &QTimer::timeout, [this] { attempt(); });
    }
    timer_->start(wait_);
}

void SaveRetry::stop() {
    if (timer_)
        timer_->stop();
    wait_ = first_;
}

bool SaveRetry::pending() const {
    return timer_ && timer_->isActive();
}

void SaveRetry::setWaits(int first, int longest) {
    first_ = first;
    // Keeps the limit from falling below the first wait.
    longest_ = std::max(first, longest);
    if (!pending())
        wait_ = first_;
}

void SaveRetry::attempt() {
    if (save_()) {
        wait_ = first_;
        return;
    }
    // With the default waits the tries come after 1000, 2000, 4000, 8000 and 16000 ms, then every
    // 30000.
    wait_ = std::min(wait_ * 2, longest_);
    timer_->start(wait_);
}
