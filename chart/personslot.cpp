// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/personslot.h"

#include "core/settingsprofile.h"
#include "model/limits.h"

namespace {

// Reads the chart's days and persons from the profile. persons() first takes the birth dates of
// all slots, then cuts the list after the last dated one and reads names only for what is left.
std::uint16_t storedNumber(const SettingsProfile& settings, const QString& key, int slot) {
    return static_cast<std::uint16_t>(
        settings.readNumber(ProfileKey::forSlot(key, slot), ProfileDefault::BirthField));
}

} // namespace

int StoredChart::days(const SettingsProfile& settings) {
    return settings.readNumber(ProfileKey::NumDays, ProfileDefault::NumDays);
}

std::vector<PersonSlot> StoredChart::persons(const SettingsProfile& settings) {
    std::vector<PersonSlot> persons(ChartSlots);
    std::size_t count = 0;
    for (int k = 1; k <= ChartSlots; ++k) {
        PersonSlot& person = persons[static_cast<std::size_t>(k - 1)];
        person.birth = {storedNumber(settings, ProfileKey::LDay, k),
                        storedNumber(settings, ProfileKey::LMonth, k),
                        storedNumber(settings, ProfileKey::LYear, k)};
        // A day of 0 marks a slot without a date. The highest dated slot counts, not the number of
        // them: dates in slots 1 and 3 give three entries, the second undated, so an index stays
        // its slot number less one.
        if (person.birth.day != 0)
            count = static_cast<std::size_t>(k);
    }
    persons.resize(count);
    for (std::size_t k = 0; k < count; ++k)
        persons[k].name =
            settings.readText(ProfileKey::forSlot(ProfileKey::Name, static_cast<int>(k) + 1),
                              QString(), ProfileDefault::NameBuffer);
    return persons;
}
