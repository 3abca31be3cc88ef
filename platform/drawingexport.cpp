// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/drawingexport.h"

#include "platform/clientwindow.h"
#include "platform/painterpresentationspace.h"

#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>
#include <QSvgGenerator>

namespace {

void paint(ClientWindow& window, QPainter& painter) {
    PainterPresentationSpace space(painter, window.width(), window.height());
    space.setBaseFont(window.font());
    window.paintInto(space);
}

bool writePng(ClientWindow& window, QSaveFile& file) {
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

bool writeSvg(ClientWindow& window, QSaveFile& file) {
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

} // namespace

bool DrawingExport::write(ClientWindow& window, const QString& path, DrawingFormat format) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const bool written =
        format == DrawingFormat::Png ? writePng(window, file) : writeSvg(window, file);
    if (!written) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
