// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ClientWindow;

enum class DrawingFormat { Png, Svg };

// Writes what a client window paints at its present size into a file: a PNG image, pixel for
// pixel the window's own painting, or the same drawing as SVG vector graphics.
class DrawingExport {
public:
    // False when the file cannot be written; then nothing is left at the path.
    static bool write(ClientWindow& window, const QString& path, DrawingFormat format);
};
