// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/programpaths.h"

#include "model/limits.h"
#include "platform/files/atomicfile.h"
#include "platform/files/regularfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <unistd.h>

namespace {

// A base directory from the environment counts only when it is absolute.
QString baseDirectory(const QString& fromEnvironment, const QString& home, const char* fallback) {
    // An unset or empty variable is not an absolute path either, so it takes the fallback under
    // home, like a relative one.
    if (QDir::isAbsolutePath(fromEnvironment))
        return QDir::cleanPath(fromEnvironment);
    return QDir::cleanPath(home + u'/' + QLatin1String(fallback));
}

QString cyclarinDirectory(const QString& base, ProgramPaths::Mode mode) {
    const QString directory = base + QStringLiteral("/cyclarin");
    // Only Settle touches the disk here. The path is returned whether or not the directory could
    // be made.
    if (mode == ProgramPaths::Mode::Settle)
        QDir().mkpath(directory);
    return directory + u'/';
}

// Copies one file to the user's place and leaves the source where it is. The isSymLink test
// catches a dangling link, for which exists() reports false because it follows links. A source
// that is not read in full status Read produces no file at all.
void handOver(const QString& from, const QString& to) {
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        return;
    const RegularFile::Contents contents = RegularFile::read(from, RegisterFileLimit);
    if (contents.status == RegularFile::Status::Read)
        AtomicFile::write(to, contents.bytes);
}

} // namespace

QString ProgramPaths::directoryOf(const QString& filePath) {
    const int slash = filePath.lastIndexOf(u'/');
    // "/opt/x/prog" gives "/opt/x/"; a bare "prog" gives an empty string, which locate() takes as
    // "./".
    return slash < 0 ? QString() : filePath.left(slash + 1);
}

ProgramPaths::UserDirectories ProgramPaths::UserDirectories::fromEnvironment() {
    UserDirectories user;
    user.home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(user.home))
        user.home = QDir::homePath();
    user.configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    user.dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    return user;
}

ProgramPaths ProgramPaths::forExecutable(const QString& executablePath, Mode mode) {
    // Resolving links first means a program started through a symlink looks beside its real file,
    // not beside the link. The result is empty when the file does not exist, and then the given
    // path serves.
    const QString real = QFileInfo(executablePath).canonicalFilePath();
    return locate(directoryOf(real.isEmpty() ? executablePath : real),
                  UserDirectories::fromEnvironment(), mode);
}

ProgramPaths ProgramPaths::locate(const QString& programDirectory, const UserDirectories& user,
                                  Mode mode) {
    ProgramPaths paths;
    paths.programDirectory = programDirectory;
    const QString here = programDirectory.isEmpty() ? QStringLiteral("./") : programDirectory;
    const QString dataHere = here + QLatin1String(DataFileName);
    const QString profileHere = here + QLatin1String(ProfileFileName);
    const bool holdsFiles = QFileInfo::exists(dataHere) || QFileInfo::exists(profileHere);
    // Creating files in a directory takes both write and search permission. AT_EACCESS asks for
    // the effective user, the one that file operations run as.
    const bool writable =
        ::faccessat(AT_FDCWD, QFile::encodeName(here).constData(), W_OK | X_OK, AT_EACCESS) == 0;

    if (holdsFiles && writable) {
        paths.portable = true;
        paths.dataFilePath = dataHere;
        paths.profilePath = profileHere;
        return paths;
    }
    // With no data home set and home "/home/u" this gives "/home/u/.local/share/cyclarin/CYC.DAT".
    paths.dataFilePath =
        cyclarinDirectory(baseDirectory(user.dataHome, user.home, ".local/share"), mode) +
        QLatin1String(DataFileName);
    paths.profilePath =
        cyclarinDirectory(baseDirectory(user.configHome, user.home, ".config"), mode) +
        QLatin1String(ProfileFileName);
    if (mode == Mode::ReadOnly) {
        // The pairs hold pointers into paths, so assigning through own changes the result. Each
        // file is decided separately: the register may come from the user's place and the profile
        // from beside the program.
        for (auto [own, beside] :
             {std::pair{&paths.dataFilePath, dataHere}, std::pair{&paths.profilePath, profileHere}})
            if (!QFileInfo::exists(*own) && QFileInfo::exists(beside))
                *own = beside;
        return paths;
    }
    if (holdsFiles) {
        handOver(dataHere, paths.dataFilePath);
        handOver(profileHere, paths.profilePath);
    }
    return paths;
}
