// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/criticaldaylist.h"

#include "model/criticaldays.h"

#include <algorithm>

int CriticalDay::cycleCount() const {
    return static_cast<int>(std::count(cycles.begin(), cycles.end(), true));
}

// Walks days outside and persons inside, which yields the promised order without sorting. With
// days at 0 or below the result is empty.
std::vector<CriticalDay> CriticalDayList::find(const std::vector<std::optional<DayNumber>>& births,
                                               DayNumber first, int days) {
    std::vector<CriticalDay> found;
    // Each day's midday value is the next day's value before: one sine a cycle and day.
    std::vector<std::array<double, 4>> before(births.size());
    // Starts with the day before the range, since a change of sign on the first day shows only
    // against that value. Persons without a birth date keep unused zeros here.
    for (std::size_t k = 0; k < births.size(); ++k)
        if (births[k])
            for (CycleKind kind : allCycleKinds)
                before[k][static_cast<std::size_t>(cycleIndex(kind))] =
                    CriticalDays::middayValue(kind, first - 1, *births[k]);
    for (DayNumber day = first; day < first + days; ++day) {
        for (std::size_t k = 0; k < births.size(); ++k) {
            if (!births[k])
                continue;
            CriticalDay critical{day, static_cast<int>(k) + 1, {}};
            for (CycleKind kind : allCycleKinds) {
                const auto i = static_cast<std::size_t>(cycleIndex(kind));
                const double today = CriticalDays::middayValue(kind, day, *births[k]);
                // Compare first, then store: overwriting the earlier value before this call would
                // set today against itself and hide each change of sign.
                critical.cycles[i] = CriticalDays::isCritical(before[k][i], today);
                before[k][i] = today;
            }
            // Cycles critical on the same day share one entry for the person.
            if (critical.cycleCount() > 0)
                found.push_back(critical);
        }
    }
    return found;
}
