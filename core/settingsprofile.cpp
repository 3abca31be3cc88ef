// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/settingsprofile.h"

#include "platform/files/profilestore.h"

namespace {

// One row ties a profile key to the DisplayOptions field it fills. Reading and writing both walk
// the same rows, so a switch added to the table is handled in both directions.
struct DisplaySwitchKey {
    const QString& key;
    bool DisplayOptions::*member;
    // Rows that leave this out start with the general switch default, 1; a switch that should
    // start off must name its own default.
    int defaultValue = ProfileDefault::Switch;
};

// In the order the profile has always held them.
const DisplaySwitchKey displaySwitchKeys[] = {
    {ProfileKey::ShowPhysical, &DisplayOptions::showPhysical},
    {ProfileKey::ShowEmotional, &DisplayOptions::showEmotional},
    {ProfileKey::ShowIntuitional, &DisplayOptions::showIntuitional},
    {ProfileKey::ShowIntellectual, &DisplayOptions::showIntellectual},
    {ProfileKey::InColor, &DisplayOptions::inColor},
    // Off unless asked for, so that the chart stays as it always was.
    {ProfileKey::ShowNames, &DisplayOptions::showNames, ProfileDefault::ShowNames},
    {ProfileKey::SafeColours, &DisplayOptions::safeColours, ProfileDefault::SafeColours},
};

} // namespace

int SettingsProfile::readNumber(const QString& key, int defaultValue) const {
    return store_.readNumber(ProfileKey::Application, key, defaultValue);
}

// Compares with 1 instead of testing for non-zero, so a stored 2 reads as off even where the
// default is 1.
bool SettingsProfile::readSwitch(const QString& key, int defaultValue) const {
    return readNumber(key, defaultValue) == 1;
}

QString SettingsProfile::readText(const QString& key, const QString& defaultValue,
                                  int bufferSize) const {
    return store_.readText(ProfileKey::Application, key, defaultValue, bufferSize);
}

// Asks for a block of exactly the record size. Without one the caller gets nullopt and has to
// place the window itself; otherwise fromRecord() interprets the bytes that writePosition() made
// with toRecord().
std::optional<WindowPosition> SettingsProfile::readPosition(const QString& key) const {
    const auto block = store_.readBlock(ProfileKey::Application, key, WindowPosition::RecordSize);
    if (!block)
        return std::nullopt;
    return WindowPosition::fromRecord(*block);
}

bool SettingsProfile::writeText(const QString& key, const QString& text) {
    return store_.writeText(ProfileKey::Application, key, text);
}

bool SettingsProfile::writeNumber(const QString& key, int value) {
    return store_.writeText(ProfileKey::Application, key, QString::number(value));
}

// Stored as the text "1" or "0", which readSwitch() reads back as a number. Any other text for
// "on" would fail its comparison with 1.
bool SettingsProfile::writeSwitch(const QString& key, bool on) {
    return writeText(key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SettingsProfile::writePosition(const QString& key, const WindowPosition& position) {
    return store_.writeBlock(ProfileKey::Application, key, position.toRecord());
}

DisplayOptions SettingsProfile::readDisplayOptions() const {
    DisplayOptions options;
    // entry.member is a pointer to a member, so this one loop sets a different field for each row.
    for (const DisplaySwitchKey& entry : displaySwitchKeys)
        options.*entry.member = readSwitch(entry.key, entry.defaultValue);
    return options;
}

void SettingsProfile::writeDisplayOptions(const DisplayOptions& options) {
    for (const DisplaySwitchKey& entry : displaySwitchKeys)
        writeSwitch(entry.key, options.*entry.member);
}
