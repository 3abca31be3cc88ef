#pragma once

#include <QString>

// Where the program finds its language modules and keeps its files.
struct ProgramPaths {
    QString programDirectory; // the executable's directory, ending in '/'
    QString dataDirectory;    // where CYC.DAT and CYC.INI live, ending in '/'

    QString dataFilePath() const { return dataDirectory + QStringLiteral("CYC.DAT"); }
    QString profilePath() const { return dataDirectory + QStringLiteral("CYC.INI"); }

    // From the executable's real path. The files live beside it when that
    // directory is writable, else in the user's data directory, so that an
    // installed copy keeps every user's data.
    static ProgramPaths forExecutable(const QString& executablePath);
    static QString directoryOf(const QString& filePath);
};
