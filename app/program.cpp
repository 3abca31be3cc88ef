// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "app/application.h"
#include "app/commandline.h"
#include "app/exportcommand.h"
#include "core/processstate.h"
#include "core/programpaths.h"
#include "core/stringcatalogue.h"
#include "core/version.h"
#include "platform/desktopidentity.h"
#include "platform/errorline.h"
#include "platform/fontwarmup.h"
#include "platform/instancechannel.h"
#include "platform/instancelock.h"
#include "platform/signalwatcher.h"
#include "platform/startupnotification.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <cstdio>
#include <filesystem>

namespace {

constexpr int BadUsage = 2;

QString executablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return QString::fromStdString(self.string());
    return QString::fromLocal8Bit(argv0);
}

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

void setPaths(const ProgramPaths& paths) {
    ProcessState& state = ProcessState::instance();
    state.programDirectory = paths.programDirectory;
    state.dataFilePath = paths.dataFilePath;
    state.profilePath = paths.profilePath;
}

// Help, version and usage errors: printed without a display, the toolkit
// only there for the program's name in the usage.
int answer(const CommandLine& commandLine, const CommandLineRequest& request, char* argv0) {
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    QCoreApplication core(argc, argv);
    switch (request.action) {
    case CommandLineRequest::Action::Help:
        print(stdout, commandLine.helpText(request.withToolkitOptions));
        return 0;
    case CommandLineRequest::Action::Version:
        print(stdout, CommandLine::versionText() + u'\n');
        return 0;
    default:
        ErrorLine::write(stderr, request.error);
        return BadUsage;
    }
}

// The toolkit's notes (a missing runtime directory, say) are no business of
// a script reading standard error; only a toolkit failure gets through.
void keepToolkitNotesQuiet(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The commands for scripts: no display, no single-instance lock, no logo
// box, and no settings or register written.
int runWithoutWindow(const CommandLineRequest& request, const ProgramPaths& paths, char* argv0) {
    qInstallMessageHandler(keepToolkitNotesQuiet);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    QApplication qtApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cyclarin"));
    setPaths(paths);
    return ExportCommand::run(request, stdout, stderr);
}

// What the running copy needs to come to the front for this start: the
// activation token of a Wayland launcher, or the time of an X11 launch.
QString activationToken() {
    const QString token = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
    if (!token.isEmpty())
        return token;
    if (const auto time = StartupNotification::launchTime(qgetenv("DESKTOP_STARTUP_ID")))
        return QStringLiteral("_TIME%1").arg(*time);
    return {};
}

} // namespace

int Program::run(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine commandLine;
    const CommandLineRequest request = commandLine.parse(arguments);
    switch (request.action) {
    case CommandLineRequest::Action::Window:
        break;
    case CommandLineRequest::Action::Export:
    case CommandLineRequest::Action::Values:
    case CommandLineRequest::Action::Critical:
        return runWithoutWindow(
            request,
            ProgramPaths::forExecutable(executablePath(argv[0]), ProgramPaths::Mode::ReadOnly),
            argv[0]);
    default:
        return answer(commandLine, request, argv[0]);
    }

    // From the first moment on, a stop signal closes the program in order
    // rather than killing it.
    SignalWatcher::catchSignals();
    const ProgramPaths paths = ProgramPaths::forExecutable(executablePath(argv[0]));

    // A second copy ends here, before it has shown or touched anything; it
    // only asks the running one to come to the front.
    const QString instanceName = QString::fromLatin1(InstanceName);
    InstanceLock instance(instanceName);
    bool holdsLock = false;
    switch (instance.acquire()) {
    case InstanceLock::Result::Acquired:
        holdsLock = true;
        break;
    case InstanceLock::Result::HeldElsewhere: {
        int coreArgc = 1;
        char* coreArgv[] = {argv[0], nullptr};
        QCoreApplication core(coreArgc, coreArgv);
        InstanceChannel::requestActivation(instanceName, activationToken());
        // An X11 launcher's busy feedback waits for a window of this start,
        // which never comes.
        StartupNotification::complete(qgetenv("DESKTOP_STARTUP_ID"));
        return 0;
    }
    case InstanceLock::Result::Failed:
        // Better two copies than none: say so and run unguarded.
        ErrorLine::write(stderr, QStringLiteral("the single-instance lock could not be taken "
                                                "(%1); running without it")
                                     .arg(instance.error()));
        break;
    }

    // The language modules and the font configuration are read while the
    // toolkit starts.
    StringCatalogue::preload(paths.programDirectory);
    const FontWarmUp fonts;
    QApplication qtApplication(argc, argv);
    DesktopIdentity::apply(QString::fromLatin1(Version::name), QStringLiteral(CYCLARIN_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    setPaths(paths);

    // Watching from before the construction lets a stop during the logo
    // box end the program the orderly way too.
    SignalWatcher signals([] {
        if (Application* application = Application::current())
            application->requestClose();
    });
    // Listening from before the logo box: a second start then finds the
    // channel, and is answered once the main window exists.
    // Only the lock's holder may take the channel over.
    InstanceChannel channel(instanceName);
    if (holdsLock)
        channel.listen([](const QString& token) {
            if (Application* application = Application::current())
                application->bringToFront(token);
        });
    Application application(Application::programTitle());
    application.run();
    application.shutdown();
    return 0;
}
