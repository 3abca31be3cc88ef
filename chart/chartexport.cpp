// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartexport.h"

#include "chart/chartprintjob.h"
#include "chart/chartwindow.h"
#include "core/processstate.h"
#include "platform/print/drawingexport.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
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

AtomicFile::Result ChartExport::checkTarget(const QString& path) {
    const AtomicFile::Result target = AtomicFile::check(path);
    if (!target.ok)
        return target;
    const QFileInfo file(path);
    const QString writable = file.exists() ? file.absoluteFilePath() : file.absolutePath();
    const int access = file.exists() ? W_OK : W_OK | X_OK;
    if (::access(QFile::encodeName(writable).constData(), access) != 0)
        return {false, QString::fromLocal8Bit(std::strerror(errno))};
    return {};
}

AtomicFile::Result ChartExport::write(ChartWindow& chart, const QString& path, Format format,
                                      const QString& paper) {
    switch (format) {
    case Format::Png:
        return DrawingExport::write(chart, path, DrawingFormat::Png);
    case Format::Svg:
        return DrawingExport::write(chart, path, DrawingFormat::Svg);
    case Format::Pdf: {
        const bool colour = ProcessState::instance().displayOptions.inColor;
        ChartPrintJob job(chart);
        if (job.printToPdfFile(path, paper, colour))
            return {};
        const AtomicFile::Result target = AtomicFile::check(path);
        if (!target.ok)
            return target;
        const QString reason = job.printing().spoolError();
        return {false, reason.isEmpty() ? QStringLiteral("unknown paper") : reason};
    }
    }
    return {false, QStringLiteral("unknown format")};
}
