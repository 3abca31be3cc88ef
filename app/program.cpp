// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "app/application.h"
#include "app/commandline.h"
#include "app/exportcommand.h"
#include "app/launcher.h"
#include "core/processstate.h"
#include "core/programpaths.h"
#include "core/stringcatalogue.h"
#include "core/version.h"
#include "platform/draw/fontwarmup.h"
#include "platform/system/desktopidentity.h"
#include "platform/system/errorline.h"
#include "platform/system/instancechannel.h"
#include "platform/system/instancelock.h"
#include "platform/system/signalwatcher.h"
#include "platform/x11/startupnotification.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>

namespace {

// A start that cannot go on as it must (sysexits' internal software error).
constexpr int InternalError = 70;

// --export: the chart drawn on the offscreen platform, without a display,
// lock or logo box, and no settings or register written.
int runExport(const CommandLineRequest& request, const ProgramPaths& paths, char* argv0) {
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& context, const QString& message) {
            // The toolkit's notes are no business of a script reading standard error.
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        });
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Cyclarin"));
    Launcher::setPaths(paths);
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

// For the tests only (CYCLARIN_TEST_WORKERS_FIRST): every worker that
// starts before the toolkit does all its work first and then stays until
// the application object is made, and main()'s thread does not claim the
// toolkit ahead of them. A worker that touches the toolkit then takes Qt's
// main thread at every start, not in one start of many. (It must still be
// there: Qt lets go of a main thread whose thread has ended.)
class WorkerGate {
public:
    explicit WorkerGate(bool closed) : closed_(closed) {}
    ~WorkerGate() { open(); }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    // What a worker runs last: nothing when the gate is not closed.
    std::function<void()> hold() {
        if (!closed_)
            return {};
        const std::lock_guard lock(mutex_);
        ++held_;
        return [this] {
            std::unique_lock lock(mutex_);
            ++arrived_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !closed_; });
        };
    }

    void waitForWorkers() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !closed_ || arrived_ == held_; });
    }

    void open() {
        const std::lock_guard lock(mutex_);
        closed_ = false;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_;
    int held_ = 0;
    int arrived_ = 0;
};

// Hears the application object's own warning that it is made on a thread
// other than Qt's main thread. Such a start must not go on: the window
// thread's events would wait for another thread (keys do nothing until the
// pointer moves), so it ends with a message instead.
class MainThreadCheck {
public:
    MainThreadCheck() { toolkitHandler = qInstallMessageHandler(&MainThreadCheck::hear); }
    ~MainThreadCheck() { finish(); }
    MainThreadCheck(const MainThreadCheck&) = delete;
    MainThreadCheck& operator=(const MainThreadCheck&) = delete;

    // Stops listening; true when the warning came.
    bool finish() {
        if (listening_) {
            qInstallMessageHandler(toolkitHandler);
            listening_ = false;
        }
        return wrongThread.load();
    }

private:
    static void hear(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (message.contains(QLatin1String("not created in the main() thread")))
            wrongThread = true;
        if (toolkitHandler)
            toolkitHandler(type, context, message);
    }

    bool listening_ = true;
    static inline QtMessageHandler toolkitHandler = nullptr;
    static inline std::atomic<bool> wrongThread = false;
};

} // namespace

int Program::run(int argc, char** argv) {
    // Qt's main thread is whichever thread touches its thread data first.
    // Claiming it here, before any worker starts, keeps it main()'s thread
    // even should a worker make a Qt object one day.
    if (!Launcher::workersFirst())
        QThread::currentThread();

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine commandLine;
    const CommandLineRequest request = commandLine.parse(arguments);
    if (request.action == CommandLineRequest::Action::Export)
        return runExport(request,
                         ProgramPaths::forExecutable(Launcher::executablePath(argv[0]),
                                                     ProgramPaths::Mode::ReadOnly),
                         argv[0]);
    if (const std::optional<int> status =
            Launcher::runWithoutToolkit(commandLine, request, argv[0]))
        return *status;

    // From the first moment on, a stop signal closes the program in order
    // rather than killing it.
    SignalWatcher::catchSignals();
    const ProgramPaths paths = ProgramPaths::forExecutable(Launcher::executablePath(argv[0]));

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
    WorkerGate gate(Launcher::workersFirst());
    StringCatalogue::preload(paths.programDirectory, gate.hold());
    const FontWarmUp fonts(gate.hold());
    gate.waitForWorkers();
    MainThreadCheck mainThread;
    QApplication qtApplication(argc, argv);
    gate.open();
    if (mainThread.finish()) {
        std::fprintf(stderr, "cyclarin: the toolkit does not run on the program's main thread\n");
        return InternalError;
    }
    DesktopIdentity::apply(QString::fromLatin1(Version::name), QStringLiteral(CYCLARIN_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);
    Launcher::setPaths(paths);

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
