#include "panels/pairmatching.h"

PairMatching& PairMatching::shared() {
    static PairMatching matching;
    return matching;
}
