#pragma once

#include <QString>

// The system's user profile: the national settings and the logo display
// time. On Linux they come from the user's locale; an INI file named by
// the environment variable CYCLARIN_USER_PROFILE overrides them, with the
// sections "PM_National" (keys "iCountry", "iDate", "sDate") and
// "PM_ControlPanel" (key "LogoDisplayTime").
class UserProfile {
public:
    static constexpr const char* OverrideVariable = "CYCLARIN_USER_PROFILE";

    // The integer entry, or the default when neither the override file
    // nor the locale supplies it.
    static int readNumber(const QString& application, const QString& key, int defaultValue);
    // At most bufferSize - 1 characters.
    static QString readText(const QString& application, const QString& key,
                            const QString& defaultValue, int bufferSize);

    // What the locale says, for the keys it can answer.
    static int localeCountryCode();
    static int localeDateOrder();
    static QString localeDateSeparator();
};
