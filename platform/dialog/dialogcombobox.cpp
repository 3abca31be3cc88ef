// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/dialogcombobox.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

DialogComboBox::DialogComboBox(QWidget* parent)
    : QWidget(parent), entry_(new QLineEdit(this)), list_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(entry_);
    layout->addWidget(list_, 1);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // One control for the keyboard: Tab reaches the entry part only.
    list_->setFocusPolicy(Qt::ClickFocus);
    // Focus given to the combo box goes to the entry part, where the event filter sees the keys.
    setFocusProxy(entry_);
    entry_->installEventFilter(this);
    // Selection, not the current item: a list that merely gets the focus
    // must not overwrite the entry part.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> selected = list_->selectedItems();
        // An emptied selection leaves the typed text alone, and an equal text is not set again,
        // which would move the cursor.
        if (!selected.isEmpty() && entry_->text() != selected.first()->text())
            entry_->setText(selected.first()->text());
    });
}

bool DialogComboBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == entry_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            moveSelection(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogComboBox::moveSelection(int delta) {
    // Without rows the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (list_->count() == 0)
        return;
    // With no current row, currentRow() is -1: Down gives 0, and Up gives -2, clamped to 0. At
    // either end the row stays.
    const int row = std::clamp(list_->currentRow() + delta, 0, list_->count() - 1);
    list_->setCurrentRow(row);
    // The row may already be current without being selected; selecting it is what makes the
    // handler copy its text.
    list_->item(row)->setSelected(true);
}
