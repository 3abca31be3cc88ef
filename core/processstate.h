// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/displayoptions.h"
#include "core/settingsprofile.h"
#include "core/stringcatalogue.h"
#include "platform/files/profilestore.h"
#include "platform/system/mutex.h"

#include <QString>
#include <future>
#include <memory>

// The state that every part of the program reaches: where the program and
// its files are, the profile, the language, the display options and the
// process-wide flags and mutexes. There is one for the process; tests
// replace it with a fresh one.
class ProcessState {
public:
    static ProcessState& instance();
    // A fresh state, as at process start; for tests.
    static ProcessState& reset();

    QString programDirectory; // ends in '/'
    QString dataFilePath;     // CYC.DAT
    QString profilePath;      // CYC.INI
    ProfileStore profileStore;
    SettingsProfile settings{profileStore};
    StringCatalogue catalogue;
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

    int languageIndex() const { return catalogue.languageIndex(); }
    // The printing-available flag, waiting for the probe if it is still out.
    bool printingPossible() {
        if (printerProbe.valid())
            printingAvailable = printerProbe.get();
        return printingAvailable;
    }
};
