// SPDX-License-Identifier: GPL-3.0-or-later
// The settings profile: whatever a CYC.INI holds, its text form reads back
// as itself once written, every entry the program reads can be read, and a
// name written back reads back unchanged.
#include "core/settingsprofile.h"
#include "fuzzcheck.h"
#include "platform/files/inifile.h"
#include "platform/files/profilestore.h"
#include "scratchfile.h"

namespace {

// The values are dropped on purpose: the reads only have to come back, whatever text stands behind
// a key. Slots run from 1 to 9, and forSlot() forms the key for each of them.
void readEveryEntry(const SettingsProfile& profile) {
    using namespace ProfileKey;
    for (const QString& key : {Language, ShowPhysical, ShowEmotional, ShowIntellectual,
                               ShowIntuitional, InColor, LegendVisible, NumDays})
        profile.readNumber(key, 0);
    for (const QString& key : {MainPos, LegendPos})
        profile.readPosition(key);
    profile.readText(InterpretationFont, QString(), ProfileDefault::FontBuffer);
    for (int slot = 1; slot <= 9; ++slot) {
        for (const QString& key : {InterpretationVisible, LDay, LMonth, LYear})
            profile.readNumber(forSlot(key, slot), 0);
        profile.readPosition(forSlot(InterpretationPos, slot));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    // The raw input is not compared, because parsing may bring it into another form. Only the
    // serialized text has to be stable: parsing and serializing it once more must give the same
    // bytes.
    const QByteArray once = IniFile::parse(contents).serialize();
    check(IniFile::parse(once).serialize() == once, "a written profile reads back as another");

    static const ScratchFile file(QStringLiteral("CYC.INI"));
    file.write(data, size);
    ProfileStore store;
    store.open(file.path());
    SettingsProfile profile(store);
    readEveryEntry(profile);

    const QString key = ProfileKey::forSlot(ProfileKey::Name, 1);
    const QString name = profile.readText(key, QString(), ProfileDefault::NameBuffer);
    // A refused write leaves nothing to compare. The name comes from a read with the same buffer
    // size as the one after the write, so whatever reading does to the raw entry has already been
    // done to both sides.
    if (profile.writeText(key, name))
        check(profile.readText(key, QString(), ProfileDefault::NameBuffer) == name,
              "a name written to the profile reads back as another");
    return 0;
}
