// SPDX-License-Identifier: GPL-3.0-or-later
// The export command: the chart as shown or as printed, into a file the user names.
#include "chart/chartexport.h"
#include "chart/chartwindow.h"
#include "chart/exportdialog.h"
#include "core/commands.h"
#include "core/modaldialogscope.h"
#include "core/processstate.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "mainwin/mainwindow.h"
#include "platform/dialog/messagebox.h"
#include "platform/dialog/savefiledialog.h"

#include <QDir>
#include <QFileInfo>
#include <span>

void MainWindow::exportChart() {
    ChartWindow* shown = chart();
    if (!shown)
        return;
    const TextSource& catalogue = ProcessState::instance().texts;
    const auto text = [&catalogue](int id) { return catalogue.loadText(id, TextBuffer::Line); };

    // The next export starts where the last one went. The name is offered
    // without its extension, so that the type chosen in the dialog decides.
    static QString lastPath = QDir::home().filePath(QStringLiteral("Cyclarin"));
    static int lastType = 0;
    const std::span<const ChartExport::Format> formats = ChartExport::formats();
    SaveFileDialog::Request request{text(TextId::ExportTitle), lastPath, {}, lastType};
    for (const ChartExport::Format& format : formats)
        request.filters << text(format.fileTypeText);
    SaveFileDialog::Answer answer;
    {
        const ModalDialogScope modal;
        answer = SaveFileDialog::ask(this, request);
    }
    if (answer.path.isEmpty())
        return;

    QString path = answer.path;
    const ChartExport::Format* format = ChartExport::formatOf(path);
    if (format) {
        // A name typed with a known extension keeps it, whatever the type.
        lastPath = path.left(path.size() - QFileInfo(path).suffix().size() - 1);
    } else {
        const bool chosen = answer.filter >= 0 && answer.filter < static_cast<int>(formats.size());
        format = &formats[chosen ? static_cast<std::size_t>(answer.filter) : 0];
        lastPath = path;
        path += u'.' + QLatin1String(format->extension);
    }
    lastType = static_cast<int>(format - formats.data());

    // The layout last chosen for this format, at first the format's own, and the last size;
    // at first, and whenever it was the window's, the window's present size.
    // A format whose own layout is the page puts the page on its paper, at no pixel size.
    ExportDialog dialog(catalogue, {exportChoices_.layout(*format), exportChoices_.size()},
                        shown->size(), format->layout == ChartExport::Layout::Screen, this);
    int ending = DID_CANCEL;
    {
        const ModalDialogScope modal;
        ending = dialog.run();
    }
    if (ending != DID_OK)
        return;
    exportChoices_.setLayout(*format, dialog.choice().layout);
    exportChoices_.setSize(dialog.choice().size == shown->size() ? QSize() : dialog.choice().size);

    ChartExport::Options options;
    options.layout = dialog.choice().layout;
    options.size = dialog.choice().size;
    AtomicFile::Result written = ChartExport::checkTarget(path);
    if (written.ok)
        written = ChartExport::write(*shown, path, *format, options);
    if (written.ok)
        return;
    const int message =
        written.notRegular ? TextId::ExportNotAFileMessage : TextId::ExportFailedMessage;
    MessageBox::show(this, text(message).arg(QFileInfo(path).fileName()), text(TextId::ExportTitle),
                     MB_OK | MB_ICONEXCLAMATION);
}
