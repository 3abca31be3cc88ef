// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print/printjobsettingsdialog.h"

#include "platform/dialog/immediatemnemonics.h"
#include "platform/dialog/templatedialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Room for a window manager's title bar buttons and icon.
constexpr int TitleBarButtonsWidth = 120;

// A value outside these four modes gives an empty label.
QString duplexName(QPrinter::DuplexMode mode, const PrintingTexts& texts) {
    switch (mode) {
    case QPrinter::DuplexNone:
        return texts.oneSided;
    case QPrinter::DuplexAuto:
        return texts.duplexAutomatic;
    case QPrinter::DuplexLongSide:
        return texts.twoSidedLongEdge;
    case QPrinter::DuplexShortSide:
        return texts.twoSidedShortEdge;
    }
    return QString();
}

// Selects the entry whose data equals value, leaving the first one otherwise.
void selectData(QComboBox* box, const QVariant& value) {
    // findData() gives -1 when the value is not offered. A box without entries keeps the current
    // index -1, which settings() checks for.
    const int index = box->findData(value);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

// Fills each box from what the queue offers, then moves it to the queue's current setting. The
// settings are copied into initial_, so settings() does not need the queue any more.
PrintJobSettingsDialog::PrintJobSettingsDialog(const PrintQueue& queue, const PrintingTexts& texts,
                                               QWidget* parent)
    : QDialog(parent), initial_(queue.settings), paper_(new QComboBox(this)),
      orientation_(new QComboBox(this)), colour_(new QComboBox(this)),
      duplex_(new QComboBox(this)) {
    ImmediateMnemonics::install();
    setWindowTitle(texts.jobSettingsTitle.arg(queue.label));
    // Wide enough for the title, which names the queue, beside the title
    // bar's buttons; a bold title font takes about a tenth more.
    QFont titleFont = font();
    titleFont.setBold(true);
    // Multiplying before dividing keeps the tenth in integer arithmetic: a title of 205 pixels
    // gives 205 * 11 / 10 = 225, plus 120 for the buttons, so 345.
    setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) * 11 / 10 +
                    TitleBarButtonsWidth);

    sizes_ = queue.pageSizes;
    // The current paper may be missing from the queue's list; putting it in front keeps it
    // selectable and lets indexOf() below find it. The paper box has no item data: its index is
    // the index in sizes_, so both must keep the same order.
    if (!sizes_.contains(initial_.pageSize))
        sizes_.prepend(initial_.pageSize);
    for (const QPageSize& size : sizes_)
        paper_->addItem(size.name());
    paper_->setCurrentIndex(static_cast<int>(sizes_.indexOf(initial_.pageSize)));

    orientation_->addItem(texts.portrait, QPageLayout::Portrait);
    orientation_->addItem(texts.landscape, QPageLayout::Landscape);
    selectData(orientation_, initial_.orientation);

    // The mode travels as item data and settings() casts it back; a mode other than Color is
    // labelled black and white.
    for (QPrinter::ColorMode mode : queue.colorModes)
        colour_->addItem(mode == QPrinter::Color ? texts.colour : texts.blackAndWhite, mode);
    selectData(colour_, initial_.colorMode);

    for (QPrinter::DuplexMode mode : queue.duplexModes)
        duplex_->addItem(duplexName(mode, texts), mode);
    selectData(duplex_, initial_.duplex);

    auto* form = new QFormLayout;
    form->addRow(texts.paperLabel, paper_);
    form->addRow(texts.orientationLabel, orientation_);
    form->addRow(texts.colourLabel, colour_);
    form->addRow(texts.sidesLabel, duplex_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // With a letter of their own, as the program's other dialogs have.
    buttons->button(QDialogButtonBox::Ok)->setText(TemplateDialog::mnemonicText(texts.ok));
    buttons->button(QDialogButtonBox::Cancel)->setText(TemplateDialog::mnemonicText(texts.cancel));
    // Both buttons only close the dialog with a result code. settings() reads the boxes either
    // way, so the caller has to check the result first.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The form was made without a parent; from here on the dialog's layout owns it.
    layout->addLayout(form);
    layout->addWidget(buttons);
}

PrintJobSettings PrintJobSettingsDialog::settings() const {
    PrintJobSettings result = initial_;
    // Index -1 means that the box has no entries; the initial value then stays, and at() is not
    // called out of range.
    if (paper_->currentIndex() >= 0)
        result.pageSize = sizes_.at(paper_->currentIndex());
    if (orientation_->currentIndex() >= 0)
        result.orientation =
            static_cast<QPageLayout::Orientation>(orientation_->currentData().toInt());
    if (colour_->currentIndex() >= 0)
        result.colorMode = static_cast<QPrinter::ColorMode>(colour_->currentData().toInt());
    if (duplex_->currentIndex() >= 0)
        result.duplex = static_cast<QPrinter::DuplexMode>(duplex_->currentData().toInt());
    return result;
}
