// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print/drawingexport.h"

#include "platform/draw/painterpresentationspace.h"
#include "platform/print/printinglibrary.h"
#include "platform/print/printparameters.h"
#include "platform/window/clientwindow.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cmath>

namespace {

// SVG and PDF viewers count 96 pixels to the inch: the drawing opens at its pixel size.
constexpr int PixelsPerInch = 96;

AtomicFile::Result writeDrawing(QSize size, const DrawingExport::Painting& paint,
                                const QString& path, DrawingExport::Drawing drawing) {
    // Drawn into memory first: the file is then replaced in one step, by a
    // writer that checks every write and never opens what is no file.
    const AtomicFile::Result target = AtomicFile::check(path);
    if (!target.ok)
        return target;
    QByteArray contents;
    QBuffer file(&contents);
    file.open(QIODevice::WriteOnly);
    if (!drawing(size, paint, file))
        return {false, QStringLiteral("the drawing could not be made")};
    file.close();
    return AtomicFile::write(path, contents);
}

} // namespace

bool DrawingExport::png(QSize size, const Painting& paint, QIODevice& file) {
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paint(painter);
    }
    QImageWriter writer(&file, "png");
    // Light compression (zlib level 1): the strongest makes the whole
    // export about three times as slow for a file 40 % smaller.
    writer.setQuality(80);
    return writer.write(image);
}

bool DrawingExport::svg(QSize size, const Painting& paint, QIODevice& file) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(size);
    generator.setResolution(PixelsPerInch);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("Cyclarin"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    paint(painter);
    return painter.end();
}

bool DrawingExport::pdf(QSize size, const Painting& paint, QIODevice& file) {
    QPdfWriter writer(&file);
    writer.setCreator(QStringLiteral("Cyclarin"));
    writer.setTitle(QStringLiteral("Cyclarin"));
    writer.setResolution(PixelsPerInch);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setPageSize(
        QPageSize(QSizeF(size.width() * 72.0 / PixelsPerInch, size.height() * 72.0 / PixelsPerInch),
                  QPageSize::Point, QString(), QPageSize::ExactMatch));
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    paint(painter);
    return painter.end();
}

AtomicFile::Result DrawingExport::write(ClientWindow& window, const QString& path,
                                        Drawing drawing) {
    return write(window, window.size(), path, drawing);
}

AtomicFile::Result DrawingExport::write(ClientWindow& window, QSize size, const QString& path,
                                        Drawing drawing) {
    const auto paint = [&window, size](QPainter& painter) {
        PainterPresentationSpace space(painter, size.width(), size.height());
        space.setBaseFont(window.font());
        window.paintInto(space);
    };
    return writeDrawing(size, paint, path, drawing);
}

AtomicFile::Result DrawingExport::writePage(const PageDrawer& draw, const QPageSize& paper,
                                            const QString& queueParameters, QSize size,
                                            const QString& path, Drawing drawing) {
    const auto paint = [&](QPainter& painter) {
        painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        // The page is drawn in the units of a print job on that paper, so that its fixed
        // offsets and line widths keep their share of the page, and scaled to the sheet.
        const PrintParameters parameters = PrintParameters::parse(queueParameters);
        const QSize job = paper.sizePixels(PrintingLibrary::JobResolution);
        const QRect jobArea = parameters.area(QSizeF(job)).toRect();
        const double scale = std::min(static_cast<double>(size.width()) / job.width(),
                                      static_cast<double>(size.height()) / job.height());
        const QSizeF sheet(job.width() * scale, job.height() * scale);
        const QPointF corner((size.width() - sheet.width()) / 2,
                             (size.height() - sheet.height()) / 2);
        if (jobArea.isEmpty() || scale <= 0)
            return;
        painter.translate(corner + parameters.area(sheet).topLeft());
        painter.scale(scale, scale);
        painter.setClipRect(QRect(QPoint(0, 0), jobArea.size()));
        // As on the printer: the page's thick lines and letters are smoothed.
        painter.setRenderHint(QPainter::Antialiasing);
        PainterPresentationSpace space(painter, jobArea.width(), jobArea.height());
        draw(space);
    };
    return writeDrawing(size, paint, path, drawing);
}

QSize DrawingExport::pixelSizeOf(const QPageSize& paper) {
    // Millimetres are exact for the metric papers, whose inches are rounded.
    const QSizeF millimetres = paper.size(QPageSize::Millimeter);
    const auto pixels = [](double mm) {
        return static_cast<int>(std::lround(mm / 25.4 * PixelsPerInch));
    };
    return QSize(pixels(millimetres.width()), pixels(millimetres.height()));
}
