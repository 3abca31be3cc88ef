// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// Reads the program's own images (PNG, XPM) with the toolkit's built-in
// readers. A reader left to guess the format asks every image plugin
// installed whether it knows the data, which loads them all (and their
// libraries) at start; the name's suffix tells the format, so nothing is
// asked. The pixels are the same either way.
class ImageFile {
public:
    static QImage read(const QString& path);
};
