// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartexport.h"

#include "chart/chartprintjob.h"
#include "chart/chartwindow.h"
#include "core/processstate.h"
#include "core/textids.h"
#include "platform/print/drawingexport.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

template <DrawingExport::Drawing drawing>
AtomicFile::Result drawn(ChartWindow& chart, const QString& path, const QString&) {
    return DrawingExport::write(chart, path, drawing);
}

AtomicFile::Result printed(ChartWindow& chart, const QString& path, const QString& paper) {
    ChartPrintJob job(chart);
    if (job.printToPdfFile(path, paper, ProcessState::instance().displayOptions.cycleLook()))
        return {};
    const AtomicFile::Result target = AtomicFile::check(path);
    if (!target.ok)
        return target;
    const QString reason = job.printing().spoolError();
    return {false, reason.isEmpty() ? QStringLiteral("unknown paper") : reason};
}

constexpr ChartExport::Format Formats[] = {
    {"png", TextId::ExportPngFilter, false, drawn<DrawingExport::png>},
    {"svg", TextId::ExportSvgFilter, false, drawn<DrawingExport::svg>},
    {"pdf", TextId::ExportPdfFilter, true, printed},
};

} // namespace

std::span<const ChartExport::Format> ChartExport::formats() {
    return Formats;
}

const ChartExport::Format* ChartExport::formatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const Format& format : Formats)
        if (suffix == QLatin1String(format.extension))
            return &format;
    return nullptr;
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

AtomicFile::Result ChartExport::write(ChartWindow& chart, const QString& path, const Format& format,
                                      const QString& paper) {
    return format.write(chart, path, paper);
}
