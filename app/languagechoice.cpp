// SPDX-License-Identifier: GPL-3.0-or-later
// Apart from the rest of the application object: the commands for scripts
// choose the language the same way, without the window.
#include "app/application.h"
#include "core/languagetable.h"
#include "core/processstate.h"
#include "core/settingsprofile.h"
#include "core/stringcatalogue.h"
#include "platform/files/userprofile.h"

int Application::countryLanguage() {
    return LanguageTable::languageOfCountry(UserProfile::readNumber(UserProfileKey::Country, 0));
}

void Application::loadLanguage(int countryDefault, std::optional<int> chosen) {
    ProcessState& state = ProcessState::instance();
    int language = chosen.value_or(state.settings.readNumber(ProfileKey::Language, countryDefault));
    // A hand-edited index outside the table would reach past it.
    if (!LanguageTable::isValidIndex(language))
        language = countryDefault;
    state.catalogue.loadModules(state.programDirectory);
    state.catalogue.chooseActiveModule(language);
}
