// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/displayoptions.h"
#include "platform/window/windowposition.h"

#include <QString>
#include <optional>

class ProfileStore;

// Every entry of the program's profile (CYC.INI), all under the
// application name "Cyclarin": the keys and their defaults are spelled
// here and nowhere else.
namespace ProfileKey {
inline const QString Application = QStringLiteral("Cyclarin");
inline const QString Language = QStringLiteral("Language");
inline const QString MainPos = QStringLiteral("MainPos");
inline const QString ShowPhysical = QStringLiteral("ShowPhysical");
inline const QString ShowEmotional = QStringLiteral("ShowEmotional");
inline const QString ShowIntellectual = QStringLiteral("ShowIntellectual");
inline const QString ShowIntuitional = QStringLiteral("ShowIntuitional");
inline const QString InColor = QStringLiteral("InColor");
inline const QString ShowNames = QStringLiteral("ShowNames");
inline const QString SafeColours = QStringLiteral("SafeColours");
inline const QString LegendVisible = QStringLiteral("LegendVisible");
inline const QString LegendPos = QStringLiteral("LegendPos");
// Followed by the person slot 1 to 9.
inline const QString InterpretationVisible = QStringLiteral("InterpretationVisible");
inline const QString InterpretationPos = QStringLiteral("InterpretationPos");
inline const QString InterpretationFont = QStringLiteral("InterpretationFont");
inline const QString NumDays = QStringLiteral("NumDays");
inline const QString LDay = QStringLiteral("LDay");
inline const QString LMonth = QStringLiteral("LMonth");
inline const QString LYear = QStringLiteral("LYear");
inline const QString Name = QStringLiteral("Name");
inline const QString CriticalSpan = QStringLiteral("CriticalSpan");
inline const QString CriticalPos = QStringLiteral("CriticalPos");
inline const QString CriticalVisible = QStringLiteral("CriticalVisible");
// The export dialog's last choices. The layout is followed by the format's extension in
// capitals; the size is "1280x720", or empty for the window's own.
inline const QString ExportLayout = QStringLiteral("ExportLayout");
inline const QString ExportSize = QStringLiteral("ExportSize");

// "LDay" + 1 is "LDay1".
inline QString forSlot(const QString& key, int slot) {
    return key + QString::number(slot);
}

// "ExportLayout" + "png" is "ExportLayoutPNG".
inline QString forFormat(const QString& key, const char* extension) {
    return key + QString::fromLatin1(extension).toUpper();
}
} // namespace ProfileKey

namespace ProfileDefault {
inline constexpr int Switch = 1; // the display options
inline constexpr int ShowNames = 0;
inline constexpr int SafeColours = 0;
inline constexpr int LegendVisible = 1;
inline constexpr int InterpretationVisible = 0;
inline constexpr int NumDays = 31;
inline constexpr int BirthField = 0;
inline constexpr int NameBuffer = 250;
inline constexpr int FontBuffer = 255;
inline constexpr int CriticalSpan = 30; // days, 7 to 366
inline constexpr int CriticalVisible = 0;
} // namespace ProfileDefault

// Typed access to the program's profile.
class SettingsProfile {
public:
    explicit SettingsProfile(ProfileStore& store) : store_(store) {}

    int readNumber(const QString& key, int defaultValue) const;
    // A switch is on only when the stored number is exactly 1.
    bool readSwitch(const QString& key, int defaultValue) const;
    QString readText(const QString& key, const QString& defaultValue, int bufferSize) const;
    std::optional<WindowPosition> readPosition(const QString& key) const;

    bool writeText(const QString& key, const QString& text);
    bool writeNumber(const QString& key, int value);
    bool writeSwitch(const QString& key, bool on);
    bool writePosition(const QString& key, const WindowPosition& position);

    // The five display switches, each under its own key.
    DisplayOptions readDisplayOptions() const;
    void writeDisplayOptions(const DisplayOptions& options);

    ProfileStore& store() { return store_; }

private:
    ProfileStore& store_;
};
