// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "people/personrecord.h"
#include "people/saveresult.h"
#include "platform/files/regularfile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

// The register's file: its lines, and what the program learnt about it
// (whether the start-up could read it, whether this run's backup exists
// yet, whether the user was told of a failure). A file that could not be
// read (not a regular file, too large, unreadable) is never replaced: it may
// hold persons that the program does not know.
//
// A line is "NAME;DAY;MONTH;YEAR;", the name in UTF-8 (code page 850 in
// older files), each line ending in CR LF.
class RegisterFile {
public:
    static constexpr const char* BackupSuffix = ".bak";
    static constexpr const char* RescueInfix = ".unsaved-";
    // A load keeps this much of a longer line.
    static constexpr int MaximumLineLength = 255;

    // A line cut at its first three ";": the name before the first, the day
    // and the month before the next ones, the year from the rest (the final
    // ";" with it). Where a ";" is missing, the year takes the rest after
    // the last one found, and the fields between stay empty.
    template <typename View> struct Fields {
        int separators = 0; // how many of the three the line holds
        View name, day, month, year;
    };
    // line: one line, without its end.
    static Fields<QByteArrayView> split(QByteArrayView line);
    static Fields<QStringView> split(QStringView line);
    // The number that a day, month or year field holds, as a load reads it:
    // its leading digits, or the leading number after blanks and a sign.
    static std::uint16_t number(QByteArrayView field);

    // Puts a record for each line of contents at the front of records, so
    // that the file's last line comes first; a line ends in CR LF, a lone
    // LF or a lone CR. Lines beyond the register's size go to beyond as they
    // are. The records' names are parts of contents.
    static void parse(QByteArrayView contents, PersonRecords& records,
                      std::vector<QByteArrayView>& beyond);
    // The file's lines for records from the front, then those beyond.
    static QByteArray lines(const PersonRecords& records,
                            const std::vector<QByteArrayView>& beyond);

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
    // Where the first three ";" of a line are.
    struct Separators {
        qsizetype at[3] = {};
        int count = 0;
    };
    // The end of the line that starts at line, its separators noted on the way.
    static const char* scanLine(const char* line, const char* end, Separators& separators);
    static void parseLine(PersonRecord& record, QByteArrayView line, bool ascii,
                          Separators separators);
    template <typename View> static Separators separatorsOf(View line);
    template <typename View> static Fields<View> fieldsAt(View line, const Separators& separators);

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
