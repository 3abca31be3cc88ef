// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "core/interfacelanguage.h"
#include "core/processstate.h"
#include "core/settingsprofile.h"
#include "core/stringcatalogue.h"
#include "core/version.h"
#include "mainwin/logodialog.h"
#include "mainwin/mainwindow.h"
#include "people/registermessages.h"
#include "platform/files/profilestore.h"
#include "platform/files/userprofile.h"
#include "platform/print/printinglibrary.h"
#include "platform/system/characters.h"

#include <QTimer>

Application* Application::current_ = nullptr;

QString Application::programTitle() {
    return QString::fromLatin1(Version::title);
}

Application::Application(const QString& title) {
    ProcessState& state = ProcessState::instance();
    // The reader goes first; start() returns once it holds the people
    // mutex, so no dialog can see a half-loaded register.
    reader_.start(persons_, state.dataFilePath);

    title_ = Characters::cut(title, 255);
    current_ = this;

    const int countryDefault = countryLanguage();
    state.logoTime =
        UserProfile::readNumber(UserProfileKey::LogoDisplayTime, ProcessState::DefaultLogoTime);
    state.profileStore.open(state.profilePath);
    // A killed program, or a display server that goes away, then loses at
    // most the last few seconds of changes.
    state.profileStore.setSaveDelay(ProfileSaveDelay);
    loadLanguage(countryDefault);
    InterfaceLanguage::apply(state.catalogue);

    if (state.logoTime > 0)
        LogoDialog::showFor(state.logoTime);

    state.catalogue.reloadTables();

    // The print service answers slowly: it is asked on a worker while the
    // main window is made, and the toolbar takes the answer.
    state.printerProbe = std::async(std::launch::async, [] {
        PrintingLibrary printing;
        const bool available = printing.spoolInitialize();
        if (available)
            printing.spoolTerminate();
        return available;
    });
}

Application::~Application() {
    if (!shutDown_)
        shutdown();
}

void Application::createMainWindow() {
    mainWindow_ = std::make_unique<MainWindow>(persons_);
    mainWindow_->afterCreate();
    // A stop signal that came while the program was still starting closes
    // it as soon as the message loop runs.
    if (closeRequested_)
        mainWindow_->post(WM_CLOSE);
    // Told once the window shows: a register file that start-up did not read.
    QTimer::singleShot(0, [this] {
        if (mainWindow_ && !closedBySignal_)
            RegisterMessages::reportLoad(ProcessState::instance().texts, persons_,
                                         mainWindow_.get());
    });
}

FrameWindow* Application::mainFrame() const {
    return mainWindow_.get();
}

void Application::requestClose() {
    closedBySignal_ = true;
    if (mainWindow_ && mainWindow_->isVisible()) {
        mainWindow_->send(WM_CLOSE);
        return;
    }
    closeRequested_ = true;
    endMessageLoops();
}

void Application::bringToFront(const QString& activationToken) {
    if (mainWindow_ && mainWindow_->isVisible())
        mainWindow_->bringToFront(activationToken);
}

void Application::shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    ProcessState& state = ProcessState::instance();

    // The end's save is the last try.
    persons_.retry().stop();
    writer_.start(persons_, state.dataFilePath);
    if (mainWindow_) {
        mainWindow_->storeChartSettings();
        mainWindow_->destroyChart();
        mainWindow_.reset();
    }
    state.profileStore.close();
    current_ = nullptr;
    const SaveResult saved = writer_.wait();
    // After a stop signal nobody waits for a box: the session wants the process gone.
    RegisterMessages::reportEnd(ProcessState::instance().texts, persons_, saved, !closedBySignal_);
    persons_.clear();
}
