// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartexport.h"

#include "chart/chartprintjob.h"
#include "chart/chartwindow.h"
#include "core/processstate.h"
#include "core/textids.h"
#include "platform/print/drawingexport.h"
#include "platform/print/printinglibrary.h"

#include <QFileInfo>
#include <iterator>

namespace {

// The page's picture in a drawing format, or the window's drawing.
template <DrawingExport::Drawing drawing>
AtomicFile::Result drawn(ChartWindow& chart, const QString& path, ChartExport::Layout layout,
                         const ChartExport::Options& options) {
    if (layout == ChartExport::Layout::Screen)
        return DrawingExport::write(chart, options.size.isEmpty() ? chart.size() : options.size,
                                    path, drawing);
    // The paper name is resolved before anything is drawn, so an unknown one ends here and path is
    // not touched.
    const std::optional<QPageSize> paper = PrintingLibrary::paperSize(options.paper);
    if (!paper)
        return {false, QStringLiteral("unknown paper")};
    const CycleLook look = ProcessState::instance().displayOptions.cycleLook();
    const auto drawPage = [&chart, look](PresentationSpace& space) { chart.drawPage(space, look); };
    return DrawingExport::writePage(
        drawPage, *paper, QString::fromLatin1(ChartPrintJob::QueueParameters),
        options.size.isEmpty() ? DrawingExport::pixelSizeOf(*paper) : options.size, path, drawing);
}

// The page through the print job's PDF file queue, as the print command makes it.
AtomicFile::Result printed(ChartWindow& chart, const QString& path, ChartExport::Layout layout,
                           const ChartExport::Options& options) {
    // Only the page goes through the print job; a PDF in the screen layout is drawn the same way
    // as the PNG and SVG files.
    if (layout == ChartExport::Layout::Screen)
        return drawn<DrawingExport::pdf>(chart, path, layout, options);
    ChartPrintJob job(chart);
    if (job.printToPdfFile(path, options.paper,
                           ProcessState::instance().displayOptions.cycleLook()))
        return {};
    // The job answers only with a bool, so the reason is looked for afterwards, first in the
    // target and then in the library's spool error. A bad target is therefore reported ahead of an
    // unknown paper.
    const AtomicFile::Result target = AtomicFile::check(path);
    if (!target.ok)
        return target;
    const QString reason = job.printing().spoolError();
    return {false, reason.isEmpty() ? QStringLiteral("unknown paper") : reason};
}

using Layout = ChartExport::Layout;

// Each row takes its extension by index, so a change in the order of Extensions must be made here
// too, or "png" could end up with the SVG writer.
constexpr ChartExport::Format Formats[] = {
    {ChartExport::Extensions[0], TextId::ExportPngFilter, Layout::Screen,
     drawn<DrawingExport::png>},
    {ChartExport::Extensions[1], TextId::ExportSvgFilter, Layout::Screen,
     drawn<DrawingExport::svg>},
    {ChartExport::Extensions[2], TextId::ExportPdfFilter, Layout::Page, printed},
};
// Compares the counts only: an extension added without a row stops the build, a wrong order does
// not.
static_assert(std::size(Formats) == std::size(ChartExport::Extensions));

} // namespace

std::span<const ChartExport::Format> ChartExport::formats() {
    return Formats;
}

const ChartExport::Format* ChartExport::formatOf(const QString& path) {
    // Only what follows the last dot counts: "week.1.PDF" gives "pdf" and the third row, while a
    // name without a dot gives an empty suffix, which matches no row.
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Format& format : Formats)
        if (suffix == QLatin1String(format.extension))
            return &format;
    return nullptr;
}

AtomicFile::Result ChartExport::write(ChartWindow& chart, const QString& path, const Format& format,
                                      const Options& options) {
    // The layout is settled here once; the writers go by this argument and do not read
    // options.layout, which may be empty.
    return format.write(chart, path, layoutOf(format, options), options);
}

AtomicFile::Result ChartExport::write(ChartWindow& chart, const QString& path,
                                      const Format& format) {
    return write(chart, path, format, Options());
}
