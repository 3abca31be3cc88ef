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
    // Not owned: images made by image() read this memory directly, so it must outlive them.
    const std::uint32_t* pixels;

    // The image over the pixels where they are, without a copy.
    QImage image() const {
        // Rows follow each other without padding, four bytes a pixel: a width of 16 gives 64 bytes
        // a row.
        return QImage(reinterpret_cast<const uchar*>(pixels), width, height, qsizetype{width} * 4,
                      QImage::Format_ARGB32);
    }
};

// Ties an id to its image; the search takes the first entry with a matching id.
struct EmbeddedBitmap {
    int id;
    const EmbeddedImage* image;
};

#include "imagedata.inc"
#include "imagedataids.inc"

} // namespace

QImage Resources::bitmap(int id) {
    for (const EmbeddedBitmap& bitmap : embeddedBitmaps)
        if (bitmap.id == id)
            return bitmap.image->image();
    return {};
}

QIcon Resources::windowIcon() {
    // Stops the build when the sizes in the header change without the list of icons below.
    static_assert(WindowIconSizes == std::array<int, 5>{16, 24, 32, 48, 64});
    QIcon icon;
    for (const EmbeddedImage* image : {&icon16, &icon24, &icon32, &icon48, &icon64})
        icon.addPixmap(QPixmap::fromImage(image->image()));
    return icon;
}
