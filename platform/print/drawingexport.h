// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/atomicfile.h"

#include <QString>

class ClientWindow;

enum class DrawingFormat { Png, Svg };

// Writes what a client window paints at its present size into a file: a PNG image, pixel for
// pixel the window's own painting, or the same drawing as SVG vector graphics.
class DrawingExport {
public:
    // Through AtomicFile: on failure the path holds what it held before.
    static AtomicFile::Result write(ClientWindow& window, const QString& path,
                                    DrawingFormat format);
};
