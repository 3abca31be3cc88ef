#include "core/programpaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

QString ProgramPaths::directoryOf(const QString& filePath) {
    const int slash = filePath.lastIndexOf(u'/');
    return slash < 0 ? QString() : filePath.left(slash + 1);
}

ProgramPaths ProgramPaths::forExecutable(const QString& executablePath) {
    const QString real = QFileInfo(executablePath).canonicalFilePath();
    ProgramPaths paths;
    paths.programDirectory = directoryOf(real.isEmpty() ? executablePath : real);
    paths.dataDirectory = paths.programDirectory;
    const QByteArray native = QFile::encodeName(
        paths.programDirectory.isEmpty() ? QStringLiteral(".") : paths.programDirectory);
    if (::access(native.constData(), W_OK) != 0) {
        QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (data.isEmpty())
            data = QDir::homePath() + QStringLiteral("/.local/share");
        data += QStringLiteral("/cyclarin");
        QDir().mkpath(data);
        paths.dataDirectory = data + u'/';
    }
    return paths;
}
