// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/atomicfile.h"

#include <QSize>
#include <QString>
#include <optional>
#include <span>

class ChartWindow;

// Writes the chart into a file, as the window shows it or as the printed page.
class ChartExport {
public:
    // As on screen: the window's drawing at a size in pixels. As printed: the page, with its
    // frame, title and legend row, on a paper.
    enum class Layout { Screen, Page };

    static constexpr const char* DefaultPaper = "A4";

    // A layout's word on the command line and in the profile: "screen" or "page".
    static QLatin1String layoutName(Layout layout);
    // By its word, in any case; none for another.
    static std::optional<Layout> layoutNamed(const QString& name);

    // How one file is to be drawn.
    struct Options {
        std::optional<Layout> layout; // without one, the format's own
        // Pixels; without a size the window's on screen and the paper's shape at 96 to the
        // inch for the page. A PDF of the page is always the paper.
        QSize size;
        QString paper = QString::fromLatin1(DefaultPaper);
    };

    // One file format, one row of formats(): everything that the export dialog, the command
    // line and the writing know of it.
    struct Format {
        const char* extension; // of the file name, lower case, without the dot
        int fileTypeText;      // the text id of its file type in the export dialog
        Layout layout;         // its own layout, when none is asked for
        // Through AtomicFile: the file is replaced whole or, on failure, left as it was.
        AtomicFile::Result (*write)(ChartWindow& chart, const QString& path, Layout layout,
                                    const Options& options);
    };

    // The extensions of formats(), in its order, for what needs no drawing.
    static constexpr const char* Extensions[] = {"png", "svg", "pdf"};

    // In the order of the export dialog's file types.
    static std::span<const Format> formats();
    // By the file name's extension, in any case; null for another.
    static const Format* formatOf(const QString& path);
    // Ok when the file can be created or replaced: its directory exists and lets us write,
    // and what is there is a regular file that may be overwritten. A directory, FIFO,
    // device or socket is refused (notRegular), and is never opened.
    static AtomicFile::Result checkTarget(const QString& path);
    // The layout that options give the format: theirs, else the format's own.
    static Layout layoutOf(const Format& format, const Options& options) {
        return options.layout.value_or(format.layout);
    }

    // The page is drawn in colour unless the chart is in black-and-white mode.
    static AtomicFile::Result write(ChartWindow& chart, const QString& path, const Format& format,
                                    const Options& options);
    // In the format's own layout, at the window's size or on A4.
    static AtomicFile::Result write(ChartWindow& chart, const QString& path, const Format& format);
};
