// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/atomicfile.h"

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
    // Ok when the file can be created or replaced: its directory exists and lets us write,
    // and what is there is a regular file that may be overwritten. A directory, FIFO,
    // device or socket is refused (notRegular), and is never opened.
    static AtomicFile::Result checkTarget(const QString& path);

    // Every format goes through AtomicFile: the file is replaced whole or, on failure, left
    // as it was. The PDF page is printed in colour unless the chart is in black-and-white
    // mode.
    static AtomicFile::Result write(ChartWindow& chart, const QString& path, Format format,
                                    const QString& paper = QString::fromLatin1(DefaultPaper));
};
