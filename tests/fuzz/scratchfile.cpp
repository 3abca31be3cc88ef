// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratchfile.h"

#include "fuzzcheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

namespace {

// Memory-backed when the machine has it: the readers open the file on every input.
QString scratchBase() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
}

} // namespace

ScratchFile::ScratchFile(const QString& name) {
    // mkdtemp() replaces the six X characters in place, so the template sits in a writable byte
    // array, and after the call that same array holds the name of the directory just made.
    QByteArray pattern = (scratchBase() + QStringLiteral("/cyclarin-fuzz.XXXXXX")).toLocal8Bit();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    directory_ = QString::fromLocal8Bit(pattern);
    path_ = directory_ + u'/' + name;
}

ScratchFile::~ScratchFile() {
    // check() ends the process with abort(), which runs no destructors, so after a finding the
    // directory and the last input written to it stay on disk.
    QDir(directory_).removeRecursively();
}

void ScratchFile::write(const std::uint8_t* data, std::size_t size) const {
    QFile file(path_);
    // A short write counts as a failure too, since the readers would otherwise be tried on other
    // bytes than the input libFuzzer holds. Truncate drops what a longer earlier input left
    // behind.
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(reinterpret_cast<const char*>(data),
                                    static_cast<qint64>(size)) == static_cast<qint64>(size);
    check(written, "the scratch file could not be written");
}

QByteArray ScratchFile::contents() const {
    QFile file(path_);
    check(file.open(QIODevice::ReadOnly), "the scratch file could not be read");
    return file.readAll();
}
