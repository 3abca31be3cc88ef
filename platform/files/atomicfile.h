// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// Replaces a file as a whole or not at all: the new contents go to a
// temporary file beside it, are flushed to the disk and only then renamed
// over the old one. A short or failed write leaves the old file as it was.
// A process killed half-way leaves no temporary file where the kernel can
// make it anonymous, except in the instant between naming it and the
// rename; the next write of the same file removes such a leftover.
//
// Temporary files are named ".<name>.cyclarin-<random>" and stay locked by
// their writer for as long as they live, so that a leftover is told from a
// write in progress by another copy of the program.
class AtomicFile {
public:
    struct Result {
        bool ok = true;
        QString reason; // why it failed, for people; empty on success
        // The target is there but is no regular file (a directory, FIFO,
        // device, socket or a link to nothing), and is left as it is.
        bool notRegular = false;
    };

    // A target that exists but is not a regular file (a directory, FIFO or
    // device) is never replaced. A symbolic link is followed, so the file it
    // names is the one replaced, unless another user put the link into a
    // directory that everyone may write.
    static Result write(const QString& path, QByteArrayView contents);

    // What write() would say of the target before it writes anything: ok
    // for a regular file or a name that is free.
    static Result check(const QString& path);

    // Gives the file at existing the second name path, replacing whatever
    // path named at once; the name path itself, a link or not, is replaced.
    // Fails when both cannot be on the same file system.
    static Result link(const QString& existing, const QString& path);

    // Removes what killed writes of path left beside it: the temporary
    // files of ours that no write holds any more.
    static void removeLeftovers(const QString& path);
};
