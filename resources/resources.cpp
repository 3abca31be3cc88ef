// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources.h"

#include <QImage>

// The bitmaps are XPM, which is C: compiled in as they stand, they are read without a file or
// an image reader.
#include "resources/bitmaps/bitmap10.xpm"
#include "resources/bitmaps/bitmap11.xpm"
#include "resources/bitmaps/bitmap12.xpm"
#include "resources/bitmaps/bitmap13.xpm"
#include "resources/bitmaps/bitmap14.xpm"
#include "resources/bitmaps/bitmap15.xpm"
#include "resources/bitmaps/bitmap17.xpm"
#include "resources/bitmaps/bitmap18.xpm"
#include "resources/bitmaps/bitmap19.xpm"
#include "resources/bitmaps/bitmap20.xpm"
#include "resources/bitmaps/bitmap3.xpm"
#include "resources/bitmaps/bitmap4.xpm"
#include "resources/bitmaps/bitmap6.xpm"
#include "resources/bitmaps/bitmap7.xpm"
#include "resources/bitmaps/bitmap8.xpm"
#include "resources/bitmaps/bitmap9.xpm"

QImage Resources::bitmap(int id) {
    switch (id) {
    case 3:
        return QImage(bitmap3_xpm);
    case 4:
        return QImage(bitmap4_xpm);
    case 6:
        return QImage(bitmap6_xpm);
    case 7:
        return QImage(bitmap7_xpm);
    case 8:
        return QImage(bitmap8_xpm);
    case 9:
        return QImage(bitmap9_xpm);
    case 10:
        return QImage(bitmap10_xpm);
    case 11:
        return QImage(bitmap11_xpm);
    case 12:
        return QImage(bitmap12_xpm);
    case 13:
        return QImage(bitmap13_xpm);
    case 14:
        return QImage(bitmap14_xpm);
    case 15:
        return QImage(bitmap15_xpm);
    case 17:
        return QImage(bitmap17_xpm);
    case 18:
        return QImage(bitmap18_xpm);
    case 19:
        return QImage(bitmap19_xpm);
    case 20:
        return QImage(bitmap20_xpm);
    default:
        return {};
    }
}

QStringList Resources::iconFiles() {
    QStringList files;
    for (int size : WindowIconSizes)
        files << QStringLiteral(":/icons/%1.png").arg(size);
    return files;
}
