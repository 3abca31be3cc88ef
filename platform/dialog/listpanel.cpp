// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/listpanel.h"

#include "platform/dialog/templatedialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

ListPanel::ListPanel(QWidget* parent)
    : QWidget(parent), label_(new QLabel(this)), number_(new QSpinBox(this)),
      button_(new QPushButton(this)), list_(new QTreeWidget(this)) {
    // The label's mnemonic moves the focus to the number field.
    label_->setBuddy(number_);
    // Typing a number reports once it is complete, not at every digit.
    number_->setKeyboardTracking(false);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* controls = new QHBoxLayout;
    controls->addWidget(label_);
    controls->addWidget(number_);
    controls->addStretch(1);
    controls->addWidget(button_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(controls);
    layout->addWidget(list_, 1);

    connect(number_, &QSpinBox::valueChanged, this, [this](int value) {
        // The flag is up while the program itself changes the field, so only the user's changes
        // reach the handler.
        if (!settingNumber_ && numberChanged)
            numberChanged(value);
    });
    connect(button_, &QPushButton::clicked, this, [this] {
        if (buttonPressed)
            buttonPressed();
    });
    connect(list_, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { activated(item); });
}

void ListPanel::setLabel(const QString& text) {
    label_->setText(TemplateDialog::mnemonicText(text));
}

void ListPanel::setListName(const QString& name) {
    list_->setAccessibleName(name);
}

void ListPanel::setButtonText(const QString& text) {
    button_->setText(TemplateDialog::mnemonicText(text));
}

void ListPanel::setHeadings(const QStringList& headings) {
    // setHeaderLabels() can add columns but not take any away, so the count is set first.
    list_->setColumnCount(static_cast<int>(headings.size()));
    list_->setHeaderLabels(headings);
}

void ListPanel::setNumberRange(int minimum, int maximum) {
    // A new range can move the value: 50 becomes 20 when the range shrinks to 1 to 20. That is not
    // reported as the user's change.
    settingNumber_ = true;
    number_->setRange(minimum, maximum);
    settingNumber_ = false;
}

void ListPanel::setNumber(int value) {
    settingNumber_ = true;
    number_->setValue(value);
    settingNumber_ = false;
}

int ListPanel::number() const {
    return number_->value();
}

void ListPanel::setBoldColumn(int column) {
    // Takes effect at the next setRows(); rows already shown keep their font.
    boldColumn_ = column;
}

void ListPanel::setRows(const std::vector<QStringList>& rows, const QString& placeholder) {
    // Read before clear() deletes the items, and while empty_ still describes the old contents, so
    // a placeholder does not count as a current row.
    const int current = currentRow();
    list_->clear();
    empty_ = rows.empty();
    if (empty_) {
        auto* item = new QTreeWidgetItem(list_, QStringList{placeholder});
        // Without flags the placeholder can be neither selected nor activated. The tree holds one
        // item now, but rowCount() stays 0 through empty_.
        item->setFlags(Qt::NoItemFlags);
        // Spanning works only for an item already in the tree, hence the parent given to its
        // constructor.
        item->setFirstColumnSpanned(true);
        return;
    }
    // The items are added in one go, so the tree takes them as a single change.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(rows.size()));
    for (const QStringList& cells : rows) {
        auto* item = new QTreeWidgetItem(cells);
        if (boldColumn_ >= 0) {
            QFont font = item->font(boldColumn_);
            font.setBold(true);
            item->setFont(boldColumn_, font);
        }
        items << item;
    }
    list_->addTopLevelItems(items);
    // The position is kept, not the record: with row 4 current and three new rows, row 2 becomes
    // current.
    if (current >= 0)
        setCurrentRow(std::min(current, rowCount() - 1));
}

int ListPanel::rowCount() const {
    return empty_ ? 0 : list_->topLevelItemCount();
}

QStringList ListPanel::row(int index) const {
    QStringList cells;
    // An index out of range gives an empty list, also for index 0 while the placeholder is shown.
    if (index < 0 || index >= rowCount())
        return cells;
    const QTreeWidgetItem* item = list_->topLevelItem(index);
    // Goes by the number of columns, so a row given with fewer cells comes back with empty texts
    // at its end.
    for (int column = 0; column < list_->columnCount(); ++column)
        cells << item->text(column);
    return cells;
}

int ListPanel::currentRow() const {
    if (empty_ || !list_->currentItem())
        return -1;
    return list_->indexOfTopLevelItem(list_->currentItem());
}

void ListPanel::setCurrentRow(int index) {
    // An index out of range is ignored and the current row stays.
    if (index >= 0 && index < rowCount())
        list_->setCurrentItem(list_->topLevelItem(index));
}

bool ListPanel::isBold(int row, int column) const {
    return row >= 0 && row < rowCount() && list_->topLevelItem(row)->font(column).bold();
}

void ListPanel::activated(QTreeWidgetItem* item) {
    // The handler gets the row's index as counted in setRows(), so the placeholder must not get
    // through.
    if (empty_ || !item || !rowActivated)
        return;
    rowActivated(list_->indexOfTopLevelItem(item));
}
