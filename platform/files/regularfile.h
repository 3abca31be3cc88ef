// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

// Reads a whole file only when it is a regular file of bounded size: a
// FIFO, device or directory is never opened, so nothing can block the
// reader or feed it without end.
class RegularFile {
public:
    enum class Status { Read, Missing, NotRegular, TooLarge, Unreadable };

    struct Contents {
        Status status = Status::Missing;
        QByteArray bytes;
        QString reason; // why it could not be read, for people
    };

    static Contents read(const QString& path, qint64 maximumBytes);
};
