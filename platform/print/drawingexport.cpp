// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print/drawingexport.h"

#include "platform/draw/painterpresentationspace.h"
#include "platform/window/clientwindow.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

namespace {

void paint(ClientWindow& window, QPainter& painter) {
    PainterPresentationSpace space(painter, window.width(), window.height());
    space.setBaseFont(window.font());
    window.paintInto(space);
}

} // namespace

bool DrawingExport::png(ClientWindow& window, QIODevice& file) {
    QImage image(window.width(), window.height(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paint(window, painter);
    }
    QImageWriter writer(&file, "png");
    // Light compression (zlib level 1): the strongest makes the whole
    // export about three times as slow for a file 40 % smaller.
    writer.setQuality(80);
    return writer.write(image);
}

bool DrawingExport::svg(ClientWindow& window, QIODevice& file) {
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(window.width(), window.height()));
    // SVG viewers count 96 pixels to the inch: the drawing opens at the
    // window's size.
    generator.setResolution(96);
    generator.setViewBox(QRect(0, 0, window.width(), window.height()));
    generator.setTitle(QStringLiteral("Cyclarin"));
    QPainter painter;
    if (!painter.begin(&generator))
        return false;
    paint(window, painter);
    return painter.end();
}

AtomicFile::Result DrawingExport::write(ClientWindow& window, const QString& path,
                                        Drawing drawing) {
    // Drawn into memory first: the file is then replaced in one step, by a
    // writer that checks every write and never opens what is no file.
    const AtomicFile::Result target = AtomicFile::check(path);
    if (!target.ok)
        return target;
    QByteArray contents;
    QBuffer file(&contents);
    file.open(QIODevice::WriteOnly);
    if (!drawing(window, file))
        return {false, QStringLiteral("the drawing could not be made")};
    file.close();
    return AtomicFile::write(path, contents);
}
