// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the whole-run benchmarks share: a program started with its
// standard error read until it reports its first paint, the CPU its
// threads have used so far, and medians.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace wholerun {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline long long nowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
        .count();
}

// CPU time (user and system) of all the process's threads so far, from the
// scheduler, in nanoseconds.
inline long long cpuNanoseconds(pid_t pid) {
    long long total = 0;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream in(task.path() / "schedstat");
        long long running = 0;
        if (in >> running)
            total += running;
    }
    return total;
}

inline double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void writeFile(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// A running program whose standard error comes through a pipe.
class Started {
public:
    explicit Started(const std::vector<std::string>& command) {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        start_ = nowNanoseconds();
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(ends[1], STDERR_FILENO);
            ::close(ends[0]);
            ::close(ends[1]);
            std::vector<char*> argv;
            for (const std::string& part : command)
                argv.push_back(const_cast<char*>(part.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            std::_Exit(127);
        }
        ::close(ends[1]);
        output_ = ends[0];
    }
    ~Started() {
        if (output_ >= 0)
            ::close(output_);
    }
    Started(const Started&) = delete;
    Started& operator=(const Started&) = delete;

    pid_t pid() const { return pid_; }
    long long startNanoseconds() const { return start_; }
    const std::string& output() const { return text_; }

    // The steady-clock time of the first paint the program reports, 0 when
    // none comes within the time-out.
    long long waitForFirstPaint(std::chrono::seconds timeout = std::chrono::seconds(20)) {
        const auto deadline = Clock::now() + timeout;
        while (Clock::now() < deadline) {
            const auto at = text_.find("first-paint ");
            if (at != std::string::npos && text_.find('\n', at) != std::string::npos)
                return std::atoll(text_.c_str() + at + 12);
            pollfd fd{output_, POLLIN, 0};
            if (::poll(&fd, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t got = ::read(output_, buffer, sizeof buffer);
            if (got <= 0)
                break;
            text_.append(buffer, static_cast<size_t>(got));
        }
        return 0;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
    long long start_ = 0;
    std::string text_;
};

} // namespace wholerun
