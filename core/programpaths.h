// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where the program finds its language modules and keeps its files.
//
// A program directory that already holds CYC.DAT or CYC.INI and may be
// written is a portable copy: both files stay there. Otherwise the
// settings go to the user's configuration directory and the register to
// the user's data directory, so that deleting a build tree or updating an
// installed copy never takes a user's persons with it.
struct ProgramPaths {
    static constexpr const char* DataFileName = "CYC.DAT";
    static constexpr const char* ProfileFileName = "CYC.INI";

    QString programDirectory; // the executable's directory, ending in '/'
    QString dataFilePath;     // CYC.DAT
    QString profilePath;      // CYC.INI
    bool portable = false;

    // The base directories as the environment gives them.
    struct UserDirectories {
        QString home;
        QString configHome; // $XDG_CONFIG_HOME, empty when unset
        QString dataHome;   // $XDG_DATA_HOME, empty when unset
        static UserDirectories fromEnvironment();
    };

    // Settle creates the user's directories and hands files over (below);
    // ReadOnly, for the commands that only read, creates and copies nothing
    // and reads a file the user's place lacks from the program directory.
    enum class Mode { Settle, ReadOnly };

    // From the executable's real path and the process's environment.
    static ProgramPaths forExecutable(const QString& executablePath, Mode mode = Mode::Settle);
    // Chooses the places and creates the user's directories as needed. A
    // read-only program directory that holds the files hands them over: each
    // is copied to the user's place unless one is there already.
    static ProgramPaths locate(const QString& programDirectory, const UserDirectories& user,
                               Mode mode = Mode::Settle);
    static QString directoryOf(const QString& filePath);
};
