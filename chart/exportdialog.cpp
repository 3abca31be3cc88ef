// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/exportdialog.h"

#include "core/commands.h"
#include "core/inputmessage.h"
#include "core/textids.h"
#include "core/textsource.h"

#include <QListWidget>
#include <QRegularExpression>

// Takes the choice of layout and pixel size from the caller into the controls and back again.
// initialize() fills the buttons and the size box, control() switches the box on or off as the
// layout changes, and command() reads the controls into choice_ on OK. Between these steps a size
// exists only as the text in the box, so what sizeText() writes must stay readable by parseSize().
const std::vector<QSize>& ExportDialog::commonSizes() {
    static const std::vector<QSize> sizes = {{1280, 720}, {1920, 1080}, {3840, 2160}};
    return sizes;
}

// Six digits cannot overflow toInt(), so 100000 matches and is then refused by the range check.
// Text after the second number needs a blank before it: "1280x720 window" gives 1280 by 720, while
// "1280x720px" gives nothing.
std::optional<QSize> ExportDialog::parseSize(const QString& text) {
    // Whatever follows the two numbers (the window's item says so) is left aside.
    static const QRegularExpression size(
        QStringLiteral("^\\s*([0-9]{1,6})\\s*[x×X*]\\s*([0-9]{1,6})(\\s.*)?$"));
    const QRegularExpressionMatch match = size.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int width = match.captured(1).toInt();
    const int height = match.captured(2).toInt();
    if (width < 1 || height < 1 || width > MaximumSide || height > MaximumSide)
        return std::nullopt;
    return QSize(width, height);
}

ExportDialog::ExportDialog(const TextSource& texts, Choice initial, QSize windowSize,
                           bool pageHasSize, QWidget* owner)
    : TemplateDialog(*texts.dialogTemplate(DIALOG_EXPORT), owner), texts_(texts), choice_(initial),
      windowSize_(windowSize), pageHasSize_(pageHasSize) {}

QString ExportDialog::sizeText(QSize size) const {
    return QStringLiteral("%1 × %2").arg(size.width()).arg(size.height());
}

void ExportDialog::initialize() {
    const bool page = choice_.layout == ChartExport::Layout::Page;
    setChecked(ScreenButton, !page);
    setChecked(PageButton, page);
    if (QListWidget* list = listBox(SizeBox)) {
        list->addItem(texts_.loadText(TextId::ExportWindowSize, TextBuffer::Line)
                          .arg(windowSize_.width())
                          .arg(windowSize_.height()));
        for (const QSize& size : commonSizes())
            list->addItem(sizeText(size));
    }
    const QSize size = choice_.size.isEmpty() ? windowSize_ : choice_.size;
    // A size equal to the window's is shown in the words of the first list item, whether it was
    // left empty or given as the same numbers.
    setItemText(SizeBox, size == windowSize_ ? itemAt(SizeBox, 0) : sizeText(size));
    // Comes after the buttons are set, since it asks whether the page button is checked.
    enableSize();
}

void ExportDialog::enableSize() {
    // The box is off only for the page layout of a format whose page has no size in pixels.
    setControlEnabled(SizeBox, pageHasSize_ || !isChecked(PageButton));
}

void ExportDialog::control(int id, int notificationCode) {
    if ((id == ScreenButton || id == PageButton) && notificationCode == ControlChanged)
        enableSize();
}

void ExportDialog::command(int id) {
    if (id != DID_OK) {
        TemplateDialog::command(id);
        return;
    }
    const ChartExport::Layout layout =
        isChecked(PageButton) ? ChartExport::Layout::Page : ChartExport::Layout::Screen;
    // With the box disabled its text is not read, and the size handed in is kept: 1920 by 1080
    // comes back unchanged from a PDF page export.
    QSize size = choice_.size;
    if (isControlEnabled(SizeBox)) {
        const std::optional<QSize> typed = parseSize(itemText(SizeBox, DefaultTextLimit));
        if (!typed) {
            InputMessage::show(texts_, this, TextId::ExportBadSizeMessage, TextId::ExportTitle);
            // Leaving before choice_ is assigned and endDialog() is called keeps the dialog open
            // and the earlier choice whole.
            return;
        }
        size = *typed;
    }
    choice_ = Choice{layout, size};
    endDialog(DID_OK);
}
