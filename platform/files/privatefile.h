// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

// A new file that only its owner may read (mode 0600), made so that no other
// user can redirect it, block it or read it: the name is created with
// O_CREAT | O_EXCL | O_NOFOLLOW, so nothing that is there already is
// followed or replaced.
class PrivateFile {
public:
    enum class Place {
        // A directory of this user that neither group nor others may write:
        // the name as given, or with "-2", "-3" ... when it is taken.
        OwnDirectory,
        // Any directory, a shared one too: the name with a random part that
        // nobody can guess, and another one when it is taken.
        AnyDirectory,
    };

    struct Result {
        bool ok = false;
        QString path;   // the file made, on success
        QString reason; // why not, for people
    };

    static Result create(const QString& directory, const QString& name, QByteArrayView contents,
                         Place place);

    // Whether path is a directory of this user that neither group nor
    // others may write.
    static bool isOwnDirectory(const QString& path);
};
