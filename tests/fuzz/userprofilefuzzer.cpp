// SPDX-License-Identifier: GPL-3.0-or-later
// The user profile that CYCLARIN_USER_PROFILE names: whatever it holds, the
// national settings and the logo time read from it stay within their
// buffers.
#include "fuzzcheck.h"
#include "platform/files/userprofile.h"
#include "scratchfile.h"

#include <algorithm>

namespace {

const ScratchFile& profileFile() {
    static const ScratchFile file(QStringLiteral("profile.ini"));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv(UserProfile::OverrideVariable, profileFile().path().toLocal8Bit());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    profileFile().write(data, size);
    UserProfile::readNumber(UserProfileKey::Country, 0);
    UserProfile::readNumber(UserProfileKey::DateOrder, 0);
    UserProfile::readNumber(UserProfileKey::LogoDisplayTime, 5000);
    for (const int bufferSize : {0, 1, 2, 256}) {
        const QString separator =
            UserProfile::readText(UserProfileKey::DateSeparator, QStringLiteral("/"), bufferSize);
        check(separator.size() <= std::max(0, bufferSize - 1), "a text overran its buffer");
    }
    return 0;
}
