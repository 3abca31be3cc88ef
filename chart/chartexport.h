// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/atomicfile.h"

#include <QString>
#include <span>

class ChartWindow;

// Writes the chart into a file, as the window shows it: PNG and SVG at the window's size,
// PDF as the printed page.
class ChartExport {
public:
    // One file format, one row of formats(): everything that the export dialog, the command
    // line and the writing know of it.
    struct Format {
        const char* extension; // of the file name, lower case, without the dot
        int fileTypeText;      // the text id of its file type in the export dialog
        bool paged;            // printed on a page of a paper size, which --paper names
        // Through AtomicFile: the file is replaced whole or, on failure, left as it was.
        AtomicFile::Result (*write)(ChartWindow& chart, const QString& path, const QString& paper);
    };

    static constexpr const char* DefaultPaper = "A4";

    // In the order of the export dialog's file types.
    static std::span<const Format> formats();
    // By the file name's extension, in any case; null for another.
    static const Format* formatOf(const QString& path);
    // Ok when the file can be created or replaced: its directory exists and lets us write,
    // and what is there is a regular file that may be overwritten. A directory, FIFO,
    // device or socket is refused (notRegular), and is never opened.
    static AtomicFile::Result checkTarget(const QString& path);

    // The PDF page is printed in colour unless the chart is in black-and-white mode.
    static AtomicFile::Result write(ChartWindow& chart, const QString& path, const Format& format,
                                    const QString& paper = QString::fromLatin1(DefaultPaper));
};
