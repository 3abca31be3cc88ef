// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

class ChartWindow;

// Writes the chart into a file, as the window shows it: PNG and SVG at the window's size,
// PDF as the printed page.
class ChartExport {
public:
    enum class Format { Png, Svg, Pdf };

    static constexpr const char* DefaultPaper = "A4";

    // By the file name's extension, in any case.
    static std::optional<Format> formatOf(const QString& path);
    // True when the file can be created or replaced: its directory exists and lets us write,
    // and an existing file may be overwritten.
    static bool isWritable(const QString& path);

    // The PDF page is printed in colour unless the chart is in black-and-white mode. False
    // when nothing could be written; nothing is then left at the path.
    static bool write(ChartWindow& chart, const QString& path, Format format,
                      const QString& paper = QString::fromLatin1(DefaultPaper));
};
