// The export command: the chart as shown, into a file the user names.
#include "chart/chartexport.h"
#include "chart/chartwindow.h"
#include "core/modaldialogscope.h"
#include "core/processstate.h"
#include "core/textids.h"
#include "mainwin/mainwindow.h"
#include "platform/messagebox.h"
#include "platform/savefiledialog.h"

#include <QDir>
#include <QFileInfo>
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

    // The next export starts where the last one went.
    static QString lastPath = QDir::home().filePath(QStringLiteral("Cyclarin.png"));
    SaveFileDialog::Request request{text(TextId::ExportTitle), lastPath, {}};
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
    if (!format) {
        // A name without a known extension gets the one of the chosen type.
        const FileType& type =
            FileTypes[answer.filter >= 0 && answer.filter < static_cast<int>(FileTypes.size())
                          ? static_cast<std::size_t>(answer.filter)
                          : 0];
        path += QLatin1String(type.suffix);
        format = type.format;
    }
    lastPath = path;
    if (!ChartExport::isWritable(path) || !ChartExport::write(*shown, path, *format))
        MessageBox::show(this, text(TextId::ExportFailedMessage).arg(QFileInfo(path).fileName()),
                         text(TextId::ExportTitle), MB_OK | MB_ICONEXCLAMATION);
}
