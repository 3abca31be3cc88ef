// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>

class QTimer;

// Tries a save that failed again on its own: after a second, then twice as
// long each time up to half a minute, until it succeeds. A full disk or a
// directory that went away is then mended by the user without a change to
// save again. Lives and runs on the thread that made it (the GUI thread).
class SaveRetry {
public:
    static constexpr int FirstWait = 1000;
    static constexpr int LongestWait = 30000;

    // save writes what is unsaved and says whether that worked.
    explicit SaveRetry(std::function<bool()> save);
    ~SaveRetry();
    SaveRetry(const SaveRetry&) = delete;
    SaveRetry& operator=(const SaveRetry&) = delete;

    // The outcome of a save made elsewhere: a failure starts the tries
    // unless they run already, a success ends them.
    void saved(bool ok);
    // No more tries, as at the end, when the last save is made elsewhere.
    void stop();
    bool pending() const;
    // The wait before the coming try, in milliseconds.
    int nextWait() const { return wait_; }
    // Shorter waits, for tests.
    void setWaits(int first, int longest);

private:
    void attempt();

    std::function<bool()> save_;
    int first_ = FirstWait;
    int longest_ = LongestWait;
    int wait_ = FirstWait;
    // Made at the first failure, on the thread that saves.
    std::unique_ptr<QTimer> timer_;
};
