// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "people/personlist.h"
#include "people/registerreader.h"
#include "people/registerwriter.h"
#include "platform/window/applicationbase.h"

#include <QString>
#include <memory>
#include <optional>

class MainWindow;

// The application object: starts the register reader, reads the national
// settings and the profile, chooses the language, shows the logo box and
// starts the printer probe on construction; creates the main window; and at the
// end writes the register and the chart's settings back.
class Application : public ApplicationBase {
public:
    // The program's name and version.
    static QString programTitle();
    // How long after the first change not yet saved the profile is saved,
    // in milliseconds.
    static constexpr int ProfileSaveDelay = 3000;

    explicit Application(const QString& title);
    ~Application() override;

    void shutdown() override;
    void createMainWindow() override;

    QString title() const { return title_; }
    MainWindow* mainWindow() const { return mainWindow_.get(); }
    PersonList& persons() { return persons_; }
    // The application that is running, or nothing.
    static Application* current() { return current_; }

    // After a stop signal: closes the main window as its close button
    // would; ends the message loop when there is no main window.
    void requestClose();
    // A second start asked for the running copy: shows its main window in
    // front, restored if it was minimised.
    void bringToFront(const QString& activationToken);

    // The language of the country in the national settings.
    static int countryLanguage();
    // Loads the modules and makes the chosen language active: the given
    // one, else the profile's, else the country's.
    static void loadLanguage(int countryDefault, std::optional<int> chosen = std::nullopt);

protected:
    FrameWindow* mainFrame() const override;

private:
    static Application* current_;

    QString title_;
    PersonList persons_;
    RegisterReader reader_;
    RegisterWriter writer_;
    std::unique_ptr<MainWindow> mainWindow_;
    bool shutDown_ = false;
    bool closeRequested_ = false;
    bool closedBySignal_ = false;
};
