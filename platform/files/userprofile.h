// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string_view>

// An entry of the user profile: section (application name) and key.
struct UserProfileEntry {
    std::string_view application;
    std::string_view key;
    friend bool operator==(const UserProfileEntry&, const UserProfileEntry&) = default;
};

// Every entry of the user profile that the program reads, spelled here and
// nowhere else.
namespace UserProfileKey {
inline constexpr std::string_view National = "PM_National";
inline constexpr std::string_view ControlPanel = "PM_ControlPanel";
inline constexpr UserProfileEntry Country{National, "iCountry"};
inline constexpr UserProfileEntry DateOrder{National, "iDate"};
inline constexpr UserProfileEntry DateSeparator{National, "sDate"};
inline constexpr UserProfileEntry LogoDisplayTime{ControlPanel, "LogoDisplayTime"};
} // namespace UserProfileKey

// The system's user profile: the national settings and the logo display
// time. On Linux they come from the user's locale; an INI file named by
// the environment variable CYCLARIN_USER_PROFILE overrides them, with the
// sections and keys of UserProfileKey.
class UserProfile {
public:
    static constexpr const char* OverrideVariable = "CYCLARIN_USER_PROFILE";

    // The integer entry, or the default when neither the override file
    // nor the locale supplies it.
    static int readNumber(const UserProfileEntry& entry, int defaultValue);
    // At most bufferSize - 1 characters.
    static QString readText(const UserProfileEntry& entry, const QString& defaultValue,
                            int bufferSize);

    // How often the override file was read; it is read again only when it
    // changed.
    static int overrideFileReads();

    // What the locale says, for the keys it can answer.
    static int localeCountryCode();
    static int localeDateOrder();
    static QString localeDateSeparator();
};
