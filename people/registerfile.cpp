// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/registerfile.h"

#include "model/limits.h"
#include "platform/files/atomicfile.h"
#include "platform/files/privatefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

bool exists(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 || errno != ENOENT;
}

} // namespace

RegularFile::Contents RegisterFile::read() {
    RegularFile::Contents contents = RegularFile::read(path_, RegisterFileLimit);
    status_ = contents.status;
    loaded_ = true;
    return contents;
}

bool RegisterFile::refused() const {
    return status_ == RegularFile::Status::NotRegular || status_ == RegularFile::Status::TooLarge ||
           status_ == RegularFile::Status::Unreadable;
}

SaveResult RegisterFile::write(QByteArrayView contents) {
    if (refused()) {
        // Once the user has moved the file away the register may take its place.
        if (exists(path_))
            return {
                false, QStringLiteral("the file was not read at start and is left as it is"), {}};
        status_ = RegularFile::Status::Missing;
    }
    if (loaded_ && !backupDone_)
        keepBackup(contents);
    const AtomicFile::Result written = AtomicFile::write(path_, contents);
    if (!written.ok)
        return {false, written.reason, {}};
    return {};
}

void RegisterFile::keepBackup(QByteArrayView contents) {
    const QString backup = path_ + QLatin1String(BackupSuffix);
    // What a run killed during its backup left, whether or not there is a
    // backup to keep now; earlier versions named their second name ".bak.new".
    if (!leftoversCleared_) {
        leftoversCleared_ = true;
        AtomicFile::removeLeftovers(backup);
        ::unlink(QFile::encodeName(backup + QStringLiteral(".new")).constData());
    }
    if (status_ != RegularFile::Status::Read) {
        backupDone_ = true;
        return;
    }
    // A save of the lines the file holds already, in another order (the
    // end's save of a run that changed nothing), keeps the backup of the
    // last run that changed the register.
    const RegularFile::Contents old = RegularFile::read(path_, RegisterFileLimit);
    if (old.status == RegularFile::Status::Read && sameLines(old.bytes, contents))
        return;
    // Tried once only: a later try would keep this run's changes instead.
    backupDone_ = true;
    // A second name for the old file costs nothing and survives its replacement.
    if (AtomicFile::link(path_, backup).ok)
        return;
    if (old.status == RegularFile::Status::Read)
        AtomicFile::write(backup, old.bytes);
}

bool RegisterFile::sameLines(QByteArrayView a, QByteArrayView b) {
    if (a.size() != b.size())
        return false;
    auto lines = [](QByteArrayView text) {
        std::vector<QByteArrayView> result;
        for (qsizetype start = 0; start < text.size();) {
            qsizetype end = text.indexOf(QByteArrayView("\r\n"), start);
            end = end < 0 ? text.size() : end + 2;
            result.push_back(text.sliced(start, end - start));
            start = end;
        }
        std::sort(result.begin(), result.end());
        return result;
    };
    return lines(a) == lines(b);
}

QString RegisterFile::rescue(QByteArrayView contents) const {
    const QString name = QFileInfo(path_).fileName() + QLatin1String(RescueInfix) +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    using Place = PrivateFile::Place;
    const auto create = [&](const QString& directory, Place place) {
        return PrivateFile::create(directory, name, contents, place);
    };
    // First only places that no other user may write: there nobody can put
    // a link or a file under the name before us, nor read what we write.
    PrivateFile::Result made = create(QFileInfo(path_).absolutePath(), Place::OwnDirectory);
    if (!made.ok)
        made = create(stateDirectory(), Place::OwnDirectory);
    if (!made.ok)
        made = create(QDir::homePath(), Place::OwnDirectory);
    if (!made.ok)
        made = create(QDir::tempPath(), Place::AnyDirectory);
    return made.ok ? made.path : QString();
}

QString RegisterFile::stateDirectory() {
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    QDir().mkpath(base);
    const QString directory = QDir(base).filePath(QStringLiteral("cyclarin"));
    ::mkdir(QFile::encodeName(directory).constData(), 0700);
    return directory;
}

bool RegisterFile::reportFailureOnce() {
    if (failureReported_)
        return false;
    failureReported_ = true;
    return true;
}
