// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/atomicfile.h"

#include <QString>

class ClientWindow;
class QIODevice;

// Writes what a client window paints at its present size into a file: a PNG image, pixel for
// pixel the window's own painting, or the same drawing as SVG vector graphics.
class DrawingExport {
public:
    // Paints the window into a device in one file format; false when that failed.
    using Drawing = bool (*)(ClientWindow& window, QIODevice& file);
    static bool png(ClientWindow& window, QIODevice& file);
    static bool svg(ClientWindow& window, QIODevice& file);

    // Through AtomicFile: on failure the path holds what it held before.
    static AtomicFile::Result write(ClientWindow& window, const QString& path, Drawing drawing);
};
