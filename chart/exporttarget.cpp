// SPDX-License-Identifier: GPL-3.0-or-later
// Apart from the drawing: --output of the commands for scripts checks its
// target the same way, and --layout reads its word, without the GUI library.
#include "chart/chartexport.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>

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

QLatin1String ChartExport::layoutName(Layout layout) {
    return layout == Layout::Page ? QLatin1String("page") : QLatin1String("screen");
}

std::optional<ChartExport::Layout> ChartExport::layoutNamed(const QString& name) {
    for (const Layout layout : {Layout::Screen, Layout::Page})
        if (name.compare(layoutName(layout), Qt::CaseInsensitive) == 0)
            return layout;
    return std::nullopt;
}
