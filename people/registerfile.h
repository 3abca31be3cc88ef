// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "people/saveresult.h"
#include "platform/files/regularfile.h"

#include <QByteArrayView>
#include <QString>

// The register's file and what the program learnt about it: whether the
// start-up could read it, whether this run's backup exists yet, whether the
// user was told of a failure. A file that could not be read (not a regular
// file, too large, unreadable) is never replaced: it may hold persons that
// the program does not know.
class RegisterFile {
public:
    static constexpr const char* BackupSuffix = ".bak";
    static constexpr const char* RescueInfix = ".unsaved-";

    RegisterFile() = default;
    explicit RegisterFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // Reads the file for the load and remembers how that went.
    RegularFile::Contents read();
    RegularFile::Status status() const { return status_; }
    bool refused() const;

    // Replaces the file as a whole. The first write after a load that
    // changes the file's lines, not only their order, keeps the file as it
    // was at start beside it as the backup; writes before it leave the
    // backup of an earlier run as it is.
    SaveResult write(QByteArrayView contents);
    // Writes the contents to a new rescue file, mode 0600, in the first
    // directory of this user that others may not write: beside the
    // register, else stateDirectory(), else the home directory. Only as a
    // last resort in the temporary directory, under a name nobody can
    // guess. Its path, or empty when nothing worked.
    QString rescue(QByteArrayView contents) const;
    // $XDG_STATE_HOME/cyclarin (~/.local/state/cyclarin by default), made
    // when missing.
    static QString stateDirectory();

    // True the first time only, so that a failure is told once a run.
    bool reportFailureOnce();

private:
    void keepBackup(QByteArrayView contents);
    // Whether both hold the same lines, in any order.
    static bool sameLines(QByteArrayView a, QByteArrayView b);

    QString path_;
    RegularFile::Status status_ = RegularFile::Status::Missing;
    bool loaded_ = false;
    bool backupDone_ = false;
    bool leftoversCleared_ = false;
    bool failureReported_ = false;
};
