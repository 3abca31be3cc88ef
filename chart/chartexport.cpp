// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartexport.h"

#include "chart/chartprintjob.h"
#include "chart/chartwindow.h"
#include "core/processstate.h"
#include "platform/drawingexport.h"

#include <QFile>
#include <QFileInfo>
#include <unistd.h>

std::optional<ChartExport::Format> ChartExport::formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return Format::Png;
    if (suffix == QLatin1String("svg"))
        return Format::Svg;
    if (suffix == QLatin1String("pdf"))
        return Format::Pdf;
    return std::nullopt;
}

bool ChartExport::isWritable(const QString& path) {
    const QFileInfo file(path);
    if (file.isDir())
        return false;
    if (file.exists())
        return ::access(QFile::encodeName(file.absoluteFilePath()).constData(), W_OK) == 0;
    const QString directory = file.absolutePath();
    return ::access(QFile::encodeName(directory).constData(), W_OK | X_OK) == 0;
}

bool ChartExport::write(ChartWindow& chart, const QString& path, Format format,
                        const QString& paper) {
    switch (format) {
    case Format::Png:
        return DrawingExport::write(chart, path, DrawingFormat::Png);
    case Format::Svg:
        return DrawingExport::write(chart, path, DrawingFormat::Svg);
    case Format::Pdf: {
        const bool colour = ProcessState::instance().displayOptions.inColor;
        const bool existed = QFileInfo::exists(path);
        if (ChartPrintJob(chart).printToPdfFile(path, paper, colour))
            return true;
        if (!existed)
            QFile::remove(path); // a page that did not get there is no chart
        return false;
    }
    }
    return false;
}
