// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class Mutex;
class ProfileStore;
class SettingsProfile;
class StringCatalogue;
class TextSource;
struct DisplayOptions;

// The process state as the tests of the layers from core up reach it:
// through functions, so that a change to its layout rebuilds no test.
namespace TestState {
// A fresh state, as at process start.
void reset();
bool openProfile(const QString& path);
bool saveProfile();

ProfileStore& profileStore();
SettingsProfile& settings();
StringCatalogue& catalogue();
// The catalogue's steps that most language tests take.
void loadModules(const QString& programDirectory);
void chooseActiveModule(int languageIndex);
void reloadTables();
const TextSource& texts();
DisplayOptions& displayOptions();
QString& programDirectory();
bool& printingAvailable();
bool& modalDialogRunning();
Mutex& logoMutex();
Mutex& valueLock();
} // namespace TestState
