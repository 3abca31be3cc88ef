// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>

// The process-wide critical section: every thread takes it around the data
// that must not change while another thread looks at it (the hint id, the
// hint thread's stop flag, destroying a floating window object).
class CriticalSection {
public:
    CriticalSection() { mutex().lock(); }
    ~CriticalSection() { mutex().unlock(); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;

private:
    static std::recursive_mutex& mutex();
};
