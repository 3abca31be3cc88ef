// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/imagefile.h"

#include <QFileInfo>
#include <QImageReader>

QImage ImageFile::read(const QString& path) {
    // Lower case, so that a name ending in ".PNG" also selects the png reader.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
