#include "panels/pairmatching.h"

#include <algorithm>

PairMatching& PairMatching::shared() {
    static PairMatching matching;
    return matching;
}

int PairMatching::percent(DayNumber distance, int period) {
    const int m = static_cast<int>(distance % period);
    const int r = std::min(m, period - m); // folded onto half a period
    const int q = static_cast<int>(200.0 * r / period + 0.1);
    return 100 - q;
}
