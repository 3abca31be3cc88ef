// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <future>

// Reads the system's font configuration on a worker while the toolkit and
// the windows are made, so that the first text drawn does not wait for it.
// The font library locks itself: whoever needs it first just waits for
// the rest of the read. Waits for the worker when it goes.
class FontWarmUp {
public:
    // whenRead, if given, runs last on the worker.
    explicit FontWarmUp(std::function<void()> whenRead = {});
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::future<void> worker_;
};
