// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// A file of the given name in a private directory of this process, which
// the readers under test open by path. The directory goes when the
// process ends normally.
class ScratchFile {
public:
    explicit ScratchFile(const QString& name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    QString path() const { return path_; }
    void write(const std::uint8_t* data, std::size_t size) const;
    QByteArray contents() const;

private:
    QString directory_;
    QString path_;
};
