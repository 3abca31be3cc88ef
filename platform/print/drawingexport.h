// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/atomicfile.h"

#include <QPageSize>
#include <QSize>
#include <QString>
#include <functional>

class ClientWindow;
class PresentationSpace;
class QIODevice;
class QPainter;

// Writes a drawing into a file: a PNG image, pixel for pixel what the drawing paints, or the
// same drawing as SVG or PDF vector graphics of that size (96 pixels to the inch).
class DrawingExport {
public:
    // What is drawn, with the painter's device of the given size.
    using Painting = std::function<void(QPainter& painter)>;
    // Paints a drawing of that size into a device in one file format; false when that failed.
    using Drawing = bool (*)(QSize size, const Painting& paint, QIODevice& file);
    static bool png(QSize size, const Painting& paint, QIODevice& file);
    static bool svg(QSize size, const Painting& paint, QIODevice& file);
    static bool pdf(QSize size, const Painting& paint, QIODevice& file);

    // Draws a printed page into a space of the page's picture area.
    using PageDrawer = std::function<void(PresentationSpace& space)>;

    // Everything goes through AtomicFile: on failure the path holds what it held before.

    // What the window paints at its present size.
    static AtomicFile::Result write(ClientWindow& window, const QString& path, Drawing drawing);
    // What the window would paint at another size.
    static AtomicFile::Result write(ClientWindow& window, QSize size, const QString& path,
                                    Drawing drawing);
    // A printed page as a picture of the given size: the paper's shape, kept and centred,
    // on white, with the page drawn into the picture area that the queue-processor
    // parameters give, in the application's font, as a print job on that paper has it.
    static AtomicFile::Result writePage(const PageDrawer& draw, const QPageSize& paper,
                                        const QString& queueParameters, QSize size,
                                        const QString& path, Drawing drawing);
    // The paper's shape in pixels at 96 to the inch.
    static QSize pixelSizeOf(const QPageSize& paper);
};
