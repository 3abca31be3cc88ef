// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of --values and --critical: the same formula and the same rows,
// printed with printf by a plain C++ program that links no Qt.
//
//   benchmark_scriptfloor values|critical YYYY-MM-DD DAYS NAME;DAY;MONTH;YEAR...
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Prints, for a run of days and a list of people, either four sine values per person and day or
// the days on which one passes through zero. main turns all dates into day numbers with daysOf, so
// an age is a plain difference, and dateOf turns each day back for printing. The kind passed to
// midday indexes Speeds and Names alike, so both must keep the order of the CSV header.
constexpr std::array<long double, 4> Speeds = {0.2731819698773733L, 0.2243994752564138L,
                                               0.19039955476301776L, 0.16534698176788384L};
const char* const Names[] = {"physical", "emotional", "intellectual", "intuitional"};

// Days since 1 March of year 0, and back.
long daysOf(long y, long m, long d) {
    // January and February count with the year before, which puts the leap day last. 1 March 2000
    // gives era 5 and day 730485.
    y -= m <= 2;
    const long era = y / 400, yoe = y - era * 400;
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
}
void dateOf(long z, long& y, long& m, long& d) {
    const long era = z / 146097, doe = z - era * 146097;
    // The last term holds the 400-year cycle's final day, doe 146096, in year 399 instead of 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

double midday(int kind, long age) {
    // Rounding the speed to double before the long double product affects the phase, more so at
    // great ages.
    const double speed = static_cast<double>(Speeds[kind]);
    return static_cast<double>(std::sin((0.5L + age) * static_cast<long double>(speed)));
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5)
        return 2;
    const bool critical = std::strcmp(argv[1], "critical") == 0;
    long y = 0, m = 0, d = 0;
    std::sscanf(argv[2], "%ld-%ld-%ld", &y, &m, &d);
    const long first = daysOf(y, m, d);
    const long days = std::atol(argv[3]);
    std::vector<std::string> names;
    std::vector<long> births;
    for (int i = 4; i < argc; ++i) {
        char name[256];
        long by = 0, bm = 0, bd = 0;
        // The width 255 leaves room for the terminator; fields come day first, unlike daysOf's
        // arguments.
        std::sscanf(argv[i], "%255[^;];%ld;%ld;%ld", name, &bd, &bm, &by);
        names.emplace_back(name);
        births.push_back(daysOf(by, bm, bd));
    }
    if (!critical) {
        std::printf("date,name,physical,emotional,intellectual,intuitional\n");
        for (long day = first; day < first + days; ++day) {
            dateOf(day, y, m, d);
            for (std::size_t k = 0; k < names.size(); ++k) {
                const long age = day - births[k];
                // The casts cut toward zero: -0.579 prints as -57.
                std::printf("%04ld-%02ld-%02ld,%s,%d,%d,%d,%d\n", y, m, d, names[k].c_str(),
                            static_cast<int>(midday(0, age) * 100.0),
                            static_cast<int>(midday(1, age) * 100.0),
                            static_cast<int>(midday(2, age) * 100.0),
                            static_cast<int>(midday(3, age) * 100.0));
            }
        }
        return 0;
    }
    std::printf("date,name,cycle\n");
    std::vector<std::array<double, 4>> before(names.size());
    // Seeded with the day before the first, so a crossing into the first day is reported.
    for (std::size_t k = 0; k < names.size(); ++k)
        for (int c = 0; c < 4; ++c)
            before[k][c] = midday(c, first - 1 - births[k]);
    for (long day = first; day < first + days; ++day) {
        dateOf(day, y, m, d);
        for (std::size_t k = 0; k < names.size(); ++k) {
            for (int c = 0; c < 4; ++c) {
                const double today = midday(c, day - births[k]);
                const bool zero = std::fabs(today) <= 1e-9;
                // A day at zero is reported itself; the day after it is not reported again as a
                // sign change.
                if (zero || (std::fabs(before[k][c]) > 1e-9 && (today < 0) != (before[k][c] < 0)))
                    std::printf("%04ld-%02ld-%02ld,%s,%s\n", y, m, d, names[k].c_str(), Names[c]);
                before[k][c] = today;
            }
        }
    }
    return 0;
}
