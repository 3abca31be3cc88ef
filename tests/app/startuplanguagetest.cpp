// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"
#include "core/languagetable.h"
#include "core/processstate.h"
#include "core/stringcatalogue.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// A program directory holding only the named modules, as shipped.
void installModules(const TestDirectory& dir, const QList<int>& indexes) {
    // One name serves as source and target, so each module lies in the directory under the name it
    // is shipped with.
    for (int i : indexes)
        dir.write(LanguageTable::libraryFileName(i),
                  shippedFile(LanguageTable::libraryFileName(i)));
}

// The start-up reads the country code from the user profile when the
// settings hold no language, and ignores a language outside the table.
class StartupLanguage : public ::testing::TestWithParam<std::tuple<const char*, const char*, int>> {
};

// Each parameter holds the text added to the user profile, the text of the settings file and the
// language index expected after the start.
TEST_P(StartupLanguage, ComesFromTheCountryCodeUnlessTheProfileHasOne) {
    const auto& [userProfile, settings, expected] = GetParam();
    TestDirectory dir;
    // With all five modules there, a missing file cannot be the reason for another language.
    installModules(dir, {0, 1, 2, 3, 4});
    // The parameter's own section follows this common one; the logo time of 0 is expected back in
    // state.logoTime below.
    dir.write(QStringLiteral("user.ini"),
              QByteArray("[PM_ControlPanel]\nLogoDisplayTime=0\n") + userProfile);
    dir.write(QStringLiteral("CYC.INI"), settings);
    // Must be set before the application is made, since its start-up reads the user profile.
    qputenv("CYCLARIN_USER_PROFILE", dir.file(QStringLiteral("user.ini")).toLocal8Bit());

    // Starts from a fresh state, whose paths must point into the test directory before the
    // application uses them.
    ProcessState& state = ProcessState::reset();
    state.programDirectory = dir.path() + u'/';
    state.dataFilePath = dir.file(QStringLiteral("CYC.DAT"));
    state.profilePath = dir.file(QStringLiteral("CYC.INI"));
    {
        // The inner block ends the application's life before the state is reset under it.
        Application application(Application::programTitle());
        EXPECT_EQ(state.languageIndex(), expected);
        // The chosen index and the module really loaded are checked separately.
        EXPECT_EQ(state.catalogue.activeModuleIndex(), expected);
        EXPECT_EQ(state.logoTime, 0);
        application.shutdown();
    }
    // The variable belongs to the whole process and would otherwise reach later tests.
    qunsetenv("CYCLARIN_USER_PROFILE");
    ProcessState::reset();
}

// Countries 49 and 41 share language 1, while 1 and 0 end at language 0. Language=4 in the
// settings wins over country 49; 9 and -1 lie outside the table, so countries 34 and 31 decide and
// give 3 and 2.
INSTANTIATE_TEST_SUITE_P(Countries, StartupLanguage,
                         ::testing::Values(std::make_tuple("[PM_National]\niCountry=49\n", "", 1),
                                           std::make_tuple("[PM_National]\niCountry=41\n", "", 1),
                                           std::make_tuple("[PM_National]\niCountry=31\n", "", 2),
                                           std::make_tuple("[PM_National]\niCountry=34\n", "", 3),
                                           std::make_tuple("[PM_National]\niCountry=1\n", "", 0),
                                           std::make_tuple("[PM_National]\niCountry=0\n", "", 0),
                                           std::make_tuple("[PM_National]\niCountry=49\n",
                                                           "[Cyclarin]\nLanguage=4\n", 4),
                                           std::make_tuple("[PM_National]\niCountry=34\n",
                                                           "[Cyclarin]\nLanguage=9\n", 3),
                                           std::make_tuple("[PM_National]\niCountry=31\n",
                                                           "[Cyclarin]\nLanguage=-1\n", 2)));

} // namespace
