// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/displayoptions.h"
#include "platform/system/mutex.h"

#include <QString>
#include <future>
#include <memory>

class ProfileStore;
class SettingsProfile;
class StringCatalogue;
class TextSource;

// The state of the process as a whole: where the program and its files
// are, the one profile and catalogue, the display options and the
// process-wide flags and mutexes. The profile and the catalogue are owned
// here but handed to the windows and dialogs that use them, so that this
// header stays out of most of the program. There is one for the process;
// tests replace it with a fresh one.
class ProcessState {
    struct Owned;
    std::unique_ptr<Owned> owned_; // first: the references below point into it

public:
    static ProcessState& instance();
    // A fresh state, as at process start; for tests.
    static ProcessState& reset();

    ProcessState();
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    QString programDirectory; // ends in '/'
    QString dataFilePath;     // CYC.DAT
    QString profilePath;      // CYC.INI
    ProfileStore& profileStore;
    SettingsProfile& settings;
    StringCatalogue& catalogue;
    // The catalogue as the windows read it.
    const TextSource& texts;
    // How long the logo box shows, in milliseconds, unless the user profile says otherwise.
    static constexpr int DefaultLogoTime = 5000;
    int logoTime = DefaultLogoTime;
    bool printingAvailable = false;
    // The start-up's printer probe while the print service has not yet
    // answered; printingPossible() takes its answer.
    std::future<bool> printerProbe;
    DisplayOptions displayOptions;
    bool modalDialogRunning = false;
    Mutex logoMutex;
    Mutex valueLock;

    int languageIndex() const;
    // Opens the profile store on the file, and saves what it holds; for
    // code that has no other use for the store.
    bool openProfile(const QString& path);
    bool saveProfile();
    // The printing-available flag, waiting for the probe if it is still out.
    bool printingPossible() {
        if (printerProbe.valid())
            printingAvailable = printerProbe.get();
        return printingAvailable;
    }
};
