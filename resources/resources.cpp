// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdint>

namespace {

// Pixels in QImage::Format_ARGB32, row after row.
struct EmbeddedImage {
    int width;
    int height;
    const std::uint32_t* pixels;

    // The image over the pixels where they are, without a copy.
    QImage image() const {
        return QImage(reinterpret_cast<const uchar*>(pixels), width, height, qsizetype{width} * 4,
                      QImage::Format_ARGB32);
    }
};

#include "builtinmodule.inc"
#include "imagedata.inc"

} // namespace

QByteArray Resources::builtInEnglishModule() {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(builtInEnglishBytes),
                                   sizeof builtInEnglishBytes);
}

QImage Resources::bitmap(int id) {
    switch (id) {
    case 3:
        return bitmap3.image();
    case 4:
        return bitmap4.image();
    case 6:
        return bitmap6.image();
    case 7:
        return bitmap7.image();
    case 8:
        return bitmap8.image();
    case 9:
        return bitmap9.image();
    case 10:
        return bitmap10.image();
    case 11:
        return bitmap11.image();
    case 12:
        return bitmap12.image();
    case 13:
        return bitmap13.image();
    case 14:
        return bitmap14.image();
    case 15:
        return bitmap15.image();
    case 17:
        return bitmap17.image();
    case 18:
        return bitmap18.image();
    case 19:
        return bitmap19.image();
    case 20:
        return bitmap20.image();
    default:
        return {};
    }
}

QIcon Resources::windowIcon() {
    static_assert(WindowIconSizes == std::array<int, 5>{16, 24, 32, 48, 64});
    QIcon icon;
    for (const EmbeddedImage* image : {&icon16, &icon24, &icon32, &icon48, &icon64})
        icon.addPixmap(QPixmap::fromImage(image->image()));
    return icon;
}
