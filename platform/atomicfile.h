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
class AtomicFile {
public:
    struct Result {
        bool ok = true;
        QString reason; // why it failed, for people; empty on success
    };

    // A target that exists but is not a regular file (a directory, FIFO or
    // device) is never replaced. A symbolic link is followed, so the file it
    // names is the one replaced.
    static Result write(const QString& path, QByteArrayView contents);
};
