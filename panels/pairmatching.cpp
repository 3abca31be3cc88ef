// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/pairmatching.h"

// Built on the first call; later calls return the same object.
PairMatching& PairMatching::shared() {
    static PairMatching matching;
    return matching;
}
