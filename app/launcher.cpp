// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/launcher.h"

#include "app/commandline.h"
#include "app/scriptcommand.h"
#include "core/processstate.h"
#include "core/programpaths.h"
#include "platform/system/errorline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <filesystem>

namespace {

constexpr int BadUsage = 2;
// A start that cannot go on as it must (sysexits' internal software error).
constexpr int InternalError = 70;

void print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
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

// --values and --critical: no display, no single-instance lock, no logo
// box, and no settings or register written; the core application object
// only, which loads no font configuration.
int runScript(const CommandLineRequest& request, char* argv0) {
    qInstallMessageHandler(keepToolkitNotesQuiet);
    int argc = 1;
    char* argv[] = {argv0, nullptr};
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Cyclarin"));
    Launcher::setPaths(
        ProgramPaths::forExecutable(Launcher::executablePath(argv0), ProgramPaths::Mode::ReadOnly));
    return ScriptCommand::run(request, stdout, stderr);
}

// The window module's file: beside the executable, else where the install
// puts it (CYCLARIN_INSTALLED_WINDOW_MODULE, relative to the executable's
// directory). Nothing when neither is there.
std::optional<QString> windowModulePath(const QString& programDirectory, QStringList& tried) {
    const QDir here(programDirectory);
    const QString name = QString::fromLatin1(Launcher::WindowModule);
    for (const QString& path :
         {here.filePath(name),
          QDir::cleanPath(here.filePath(QStringLiteral(CYCLARIN_INSTALLED_WINDOW_MODULE)) + u'/' +
                          name)}) {
        tried << path;
        if (QFileInfo::exists(path))
            return path;
    }
    return std::nullopt;
}

// What is wrong with the module's file, checked before the loader maps it:
// a file cut short ends the process with a bus error inside dlopen().
// Nothing when its header and the parts it names lie within the file.
std::optional<QString> moduleDamage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const qint64 size = file.size();
    Elf64_Ehdr header{};
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_type != ET_DYN ||
        header.e_phentsize != sizeof(Elf64_Phdr))
        return QStringLiteral("not a shared library of this system");
    const auto within = [size](quint64 offset, quint64 length) {
        return offset <= quint64(size) && length <= quint64(size) - offset;
    };
    if (!within(header.e_phoff, quint64(header.e_phnum) * sizeof(Elf64_Phdr)) ||
        !within(header.e_shoff, quint64(header.e_shnum) * header.e_shentsize))
        return QStringLiteral("the file is cut short");
    file.seek(qint64(header.e_phoff));
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (file.read(reinterpret_cast<char*>(&segment), sizeof segment) != sizeof segment ||
            !within(segment.p_offset, segment.p_filesz))
            return QStringLiteral("the file is cut short");
    }
    return std::nullopt;
}

int runWindowModule(int argc, char** argv) {
    const QString programDirectory = QFileInfo(Launcher::executablePath(argv[0])).absolutePath();
    QStringList tried;
    const std::optional<QString> path = windowModulePath(programDirectory, tried);
    if (!path) {
        ErrorLine::write(stderr, QStringLiteral("the window module is missing (looked for %1); "
                                                "reinstall the program")
                                     .arg(tried.join(QLatin1String(" and "))));
        return InternalError;
    }
    if (const std::optional<QString> damage = moduleDamage(*path)) {
        ErrorLine::write(
            stderr,
            QStringLiteral("the window module cannot be loaded: %1: %2").arg(*path, *damage));
        return InternalError;
    }
    // Every symbol bound now: a module that does not fit fails here, with
    // a message, not halfway through the start.
    void* module = dlopen(QFile::encodeName(*path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        ErrorLine::write(stderr, QStringLiteral("the window module cannot be loaded: %1")
                                     .arg(QString::fromLocal8Bit(dlerror())));
        return InternalError;
    }
    const auto entry =
        reinterpret_cast<Launcher::WindowEntryFunction>(dlsym(module, Launcher::WindowEntry));
    if (!entry) {
        ErrorLine::write(stderr, QStringLiteral("the window module cannot be loaded: %1 is not "
                                                "the module of this program")
                                     .arg(*path));
        return InternalError;
    }
    // Never closed: its objects live until the process ends.
    return entry(argc, argv);
}

} // namespace

QString Launcher::executablePath(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        return QString::fromStdString(self.string());
    return QString::fromLocal8Bit(argv0);
}

void Launcher::setPaths(const ProgramPaths& paths) {
    ProcessState& state = ProcessState::instance();
    state.programDirectory = paths.programDirectory;
    state.dataFilePath = paths.dataFilePath;
    state.profilePath = paths.profilePath;
}

bool Launcher::workersFirst() {
    return qEnvironmentVariableIsSet("CYCLARIN_TEST_WORKERS_FIRST");
}

std::optional<int> Launcher::runWithoutToolkit(const CommandLine& commandLine,
                                               const CommandLineRequest& request, char* argv0) {
    switch (request.action) {
    case CommandLineRequest::Action::Window:
    case CommandLineRequest::Action::Export:
        return std::nullopt;
    case CommandLineRequest::Action::Values:
    case CommandLineRequest::Action::Critical:
        return runScript(request, argv0);
    default:
        return answer(commandLine, request, argv0);
    }
}

int Launcher::run(int argc, char** argv) {
    // As in Program::run: Qt's main thread is main()'s.
    if (!workersFirst())
        QThread::currentThread();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    CommandLine commandLine;
    const CommandLineRequest request = commandLine.parse(arguments);
    if (const std::optional<int> status = runWithoutToolkit(commandLine, request, argv[0]))
        return *status;
    return runWindowModule(argc, argv);
}
