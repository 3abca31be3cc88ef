// SPDX-License-Identifier: GPL-3.0-or-later
#include "teststate.h"

#include "core/processstate.h"
#include "core/stringcatalogue.h"

namespace TestState {

// Passes calls on to the one ProcessState that instance() yields, so tests work on the same state
// as the code they test. Functions that return a plain reference let a test write into that state:
// programDirectory() = path changes the member itself. The module and table steps reach the
// catalogue through catalogue().
void reset() {
    ProcessState::reset();
}

bool openProfile(const QString& path) {
    return ProcessState::instance().openProfile(path);
}

bool saveProfile() {
    return ProcessState::instance().saveProfile();
}

ProfileStore& profileStore() {
    return ProcessState::instance().profileStore;
}

SettingsProfile& settings() {
    return ProcessState::instance().settings;
}

StringCatalogue& catalogue() {
    return ProcessState::instance().catalogue;
}

void loadModules(const QString& programDirectory) {
    catalogue().loadModules(programDirectory);
}

void chooseActiveModule(int languageIndex) {
    catalogue().chooseActiveModule(languageIndex);
}

void reloadTables() {
    catalogue().reloadTables();
}

// The reference is const, unlike those of the other accessors: tests read texts here but cannot
// replace them.
const TextSource& texts() {
    return ProcessState::instance().texts;
}

DisplayOptions& displayOptions() {
    return ProcessState::instance().displayOptions;
}

QString& programDirectory() {
    return ProcessState::instance().programDirectory;
}

bool& printingAvailable() {
    return ProcessState::instance().printingAvailable;
}

bool& modalDialogRunning() {
    return ProcessState::instance().modalDialogRunning;
}

Mutex& logoMutex() {
    return ProcessState::instance().logoMutex;
}

Mutex& valueLock() {
    return ProcessState::instance().valueLock;
}

} // namespace TestState
