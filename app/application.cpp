#include "app/application.h"

#include "core/languagetable.h"
#include "core/processstate.h"
#include "core/version.h"
#include "mainwin/logodialog.h"
#include "mainwin/mainwindow.h"
#include "platform/messagebox.h"
#include "platform/userprofile.h"

#include <QApplication>
#include <QGuiApplication>
#include <cstdio>

Application* Application::current_ = nullptr;

namespace {
constexpr int DefaultLogoTime = 5000;
} // namespace

QString Application::programTitle() {
    return QStringLiteral("Cyclarin ") + QLatin1String(Version::text);
}

Application::Application(const QString& title) {
    ProcessState& state = ProcessState::instance();
    // The reader goes first; start() returns once it holds the people
    // mutex, so no dialog can see a half-loaded register.
    reader_.start(persons_, state.dataFilePath);

    title_ = title.left(255);
    current_ = this;

    const int countryDefault =
        LanguageTable::languageOfCountry(UserProfile::readNumber(UserProfileKey::Country, 0));
    state.logoTime = UserProfile::readNumber(UserProfileKey::LogoDisplayTime, DefaultLogoTime);
    state.profileStore.open(state.profilePath);
    readLanguage(countryDefault);

    if (state.logoTime > 0)
        LogoDialog::showFor(state.logoTime);

    state.catalogue.reloadTables();

    state.printingAvailable = printing_.spoolInitialize();
    if (state.printingAvailable)
        printing_.spoolTerminate();
}

void Application::readLanguage(int countryDefault) {
    ProcessState& state = ProcessState::instance();
    int language = state.settings.readNumber(ProfileKey::Language, countryDefault);
    // A hand-edited index outside the table would reach past it.
    if (!LanguageTable::isValidIndex(language))
        language = countryDefault;
    state.catalogue.loadModules(state.programDirectory);
    state.catalogue.chooseActiveModule(language);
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
}

FrameWindow* Application::mainFrame() const {
    return mainWindow_.get();
}

void Application::requestClose() {
    if (mainWindow_ && mainWindow_->isVisible()) {
        mainWindow_->send(WM_CLOSE);
        return;
    }
    closeRequested_ = true;
    endMessageLoops();
}

void Application::shutdown() {
    if (shutDown_)
        return;
    shutDown_ = true;
    ProcessState& state = ProcessState::instance();

    writer_.start(persons_, state.dataFilePath);
    if (mainWindow_) {
        mainWindow_->storeChartSettings();
        mainWindow_->destroyChart();
        mainWindow_.reset();
    }
    state.profileStore.close();
    current_ = nullptr;
    const SaveResult saved = writer_.wait();
    if (!saved.ok)
        reportSaveFailure(saved.error);
    persons_.clear();
}

void Application::reportSaveFailure(const QString& error) {
    const QString text =
        QStringLiteral("The register of persons could not be saved: %1").arg(error);
    std::fprintf(stderr, "cyclarin: %s\n", qPrintable(text));
    // Nobody could answer a box on a display that is not there.
    if (QGuiApplication::platformName() != QLatin1String("offscreen") &&
        QGuiApplication::platformName() != QLatin1String("minimal"))
        MessageBox::show(nullptr, text, QStringLiteral("Cyclarin"), MB_OK | MB_ICONHAND);
}
