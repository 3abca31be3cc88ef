// SPDX-License-Identifier: GPL-3.0-or-later
// The export command: the chart as shown, into a file the user names.
#include "chart/chartexport.h"
#include "chart/chartwindow.h"
#include "core/modaldialogscope.h"
#include "core/processstate.h"
#include "core/textids.h"
#include "mainwin/mainwindow.h"
#include "platform/dialog/messagebox.h"
#include "platform/dialog/savefiledialog.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <array>

namespace {

struct FileType {
    ChartExport::Format format;
    int filterText;
    const char* suffix;
};

// In the order of the dialog's filters.
constexpr std::array<FileType, 3> FileTypes = {{
    {ChartExport::Format::Png, TextId::ExportPngFilter, ".png"},
    {ChartExport::Format::Svg, TextId::ExportSvgFilter, ".svg"},
    {ChartExport::Format::Pdf, TextId::ExportPdfFilter, ".pdf"},
}};

} // namespace

void MainWindow::exportChart() {
    ChartWindow* shown = chart();
    if (!shown)
        return;
    const StringCatalogue& catalogue = ProcessState::instance().catalogue;
    const auto text = [&catalogue](int id) { return catalogue.loadText(id, TextBuffer::Line); };

    // The next export starts where the last one went. The name is offered
    // without its extension, so that the type chosen in the dialog decides.
    static QString lastPath = QDir::home().filePath(QStringLiteral("Cyclarin"));
    static int lastType = 0;
    SaveFileDialog::Request request{text(TextId::ExportTitle), lastPath, {}, lastType};
    for (const FileType& type : FileTypes)
        request.filters << text(type.filterText);
    SaveFileDialog::Answer answer;
    {
        const ModalDialogScope modal;
        answer = SaveFileDialog::ask(this, request);
    }
    if (answer.path.isEmpty())
        return;

    QString path = answer.path;
    std::optional<ChartExport::Format> format = ChartExport::formatOf(path);
    const int typeIndex = answer.filter >= 0 && answer.filter < static_cast<int>(FileTypes.size())
                              ? answer.filter
                              : 0;
    if (format) {
        // A name typed with a known extension keeps it, whatever the type.
        lastPath = path.left(path.size() - QFileInfo(path).suffix().size() - 1);
    } else {
        lastPath = path;
        path += QLatin1String(FileTypes[static_cast<std::size_t>(typeIndex)].suffix);
        format = FileTypes[static_cast<std::size_t>(typeIndex)].format;
    }
    lastType = static_cast<int>(
        std::find_if(FileTypes.begin(), FileTypes.end(),
                     [&format](const FileType& type) { return type.format == *format; }) -
        FileTypes.begin());
    AtomicFile::Result written = ChartExport::checkTarget(path);
    if (written.ok)
        written = ChartExport::write(*shown, path, *format);
    if (written.ok)
        return;
    const int message =
        written.notRegular ? TextId::ExportNotAFileMessage : TextId::ExportFailedMessage;
    MessageBox::show(this, text(message).arg(QFileInfo(path).fileName()), text(TextId::ExportTitle),
                     MB_OK | MB_ICONEXCLAMATION);
}
