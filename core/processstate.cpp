// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/processstate.h"

namespace {
std::unique_ptr<ProcessState>& holder() {
    static std::unique_ptr<ProcessState> state = std::make_unique<ProcessState>();
    return state;
}
} // namespace

ProcessState& ProcessState::instance() {
    return *holder();
}

ProcessState& ProcessState::reset() {
    holder() = std::make_unique<ProcessState>();
    return *holder();
}
