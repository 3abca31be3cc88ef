// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartvariables.h"

#include <memory>

namespace {
// Keeps the process-wide variables behind a pointer created on first use; reset() swaps the
// object, so references obtained earlier become invalid.
std::unique_ptr<ChartVariables>& holder() {
    static std::unique_ptr<ChartVariables> variables = std::make_unique<ChartVariables>();
    return variables;
}
} // namespace

ChartVariables& ChartVariables::shared() {
    return *holder();
}

void ChartVariables::reset() {
    holder() = std::make_unique<ChartVariables>();
}
