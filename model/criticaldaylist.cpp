// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/criticaldaylist.h"

#include "model/criticaldays.h"

#include <algorithm>

int CriticalDay::cycleCount() const {
    return static_cast<int>(std::count(cycles.begin(), cycles.end(), true));
}

std::vector<CriticalDay> CriticalDayList::find(const std::vector<std::optional<DayNumber>>& births,
                                               DayNumber first, int days) {
    std::vector<CriticalDay> found;
    for (DayNumber day = first; day < first + days; ++day) {
        for (std::size_t k = 0; k < births.size(); ++k) {
            if (!births[k])
                continue;
            CriticalDay critical{day, static_cast<int>(k) + 1, {}};
            for (CycleKind kind : allCycleKinds)
                critical.cycles[static_cast<std::size_t>(cycleIndex(kind))] =
                    CriticalDays::isCritical(kind, day, *births[k]);
            if (critical.cycleCount() > 0)
                found.push_back(critical);
        }
    }
    return found;
}
