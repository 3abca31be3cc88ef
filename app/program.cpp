#include "app/program.h"

#include "app/application.h"
#include "core/processstate.h"
#include "core/programpaths.h"
#include "platform/desktopidentity.h"
#include "platform/instancelock.h"
#include "platform/signalwatcher.h"

#include <QApplication>
#include <QIcon>
#include <filesystem>

namespace {

QString executablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return QString::fromStdString(self.string());
    return QString::fromLocal8Bit(argv0);
}

} // namespace

int Program::run(int argc, char** argv) {
    // From the first moment on, a stop signal closes the program in order
    // rather than killing it.
    SignalWatcher::catchSignals();
    const ProgramPaths paths = ProgramPaths::forExecutable(executablePath(argv[0]));

    // A second copy ends here, before it has shown or touched anything.
    InstanceLock instance(QString::fromLatin1(InstanceName));
    if (!instance.tryAcquire())
        return 0;

    QApplication qtApplication(argc, argv);
    DesktopIdentity::apply(QStringLiteral("Cyclarin"), QStringLiteral(CYCLARIN_APP_ID));
    QApplication::setQuitOnLastWindowClosed(false);

    ProcessState& state = ProcessState::instance();
    state.programDirectory = paths.programDirectory;
    state.dataFilePath = paths.dataFilePath;
    state.profilePath = paths.profilePath;

    // Watching from before the construction lets a stop during the logo
    // box end the program the orderly way too.
    SignalWatcher signals([] {
        if (Application* application = Application::current())
            application->requestClose();
    });
    Application application(Application::programTitle());
    application.run();
    application.shutdown();
    return 0;
}
