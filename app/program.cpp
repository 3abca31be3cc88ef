// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/program.h"

#include "app/application.h"
#include "app/commandline.h"
#include "app/exportcommand.h"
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
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace {

constexpr int BadUsage = 2;
// A start that cannot go on as it must (sysexits' internal software error).
constexpr int InternalError = 70;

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
// box, and no settings or register written. Only a picture pays for the
// GUI application object: it loads the font configuration, which a
// hundred years of numbers never need.
int runWithoutWindow(const CommandLineRequest& request, const ProgramPaths& paths, char* argv0) {
    qInstallMessageHandler(keepToolkitNotesQuiet);
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    std::unique_ptr<QCoreApplication> qtApplication;
    if (ExportCommand::drawsChart(request)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qtApplication = std::make_unique<QApplication>(argc, argv);
    } else {
        qtApplication = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Cyclarin"));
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

// For the tests only (CYCLARIN_TEST_WORKERS_FIRST): every worker that
// starts before the toolkit does all its work first and then stays until
// the application object is made, and main()'s thread does not claim the
// toolkit ahead of them. A worker that touches the toolkit then takes Qt's
// main thread at every start, not in one start of many. (It must still be
// there: Qt lets go of a main thread whose thread has ended.)
bool workersFirst() {
    return qEnvironmentVariableIsSet("CYCLARIN_TEST_WORKERS_FIRST");
}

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
    if (!workersFirst())
        QThread::currentThread();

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
    WorkerGate gate(workersFirst());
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
