// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/dialogcombobox.h"
#include "platform/dialog/groupframe.h"
#include "platform/dialog/templatedialog.h"
#include "platform/system/characters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>

// The handlers' view of the controls: everything reached by control id.

namespace {

// Platform list order: ascending without regard to case, ties by case.
bool sortsBefore(const QString& a, const QString& b) {
    // "apple" comes before "Banana" whatever the case. "Ant" and "ant" tie here, and the second
    // comparison puts the capital first. Equal texts give false both ways, as a sort order must.
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace

// An unknown id gives null. The casts in the methods below turn null into null again, so a wrong
// id or a control of another kind makes setters do nothing and getters return a default.
QWidget* TemplateDialog::controlWidget(int id) const {
    const auto found = controls_.find(id);
    return found != controls_.end() ? found->second : nullptr;
}

QListWidget* TemplateDialog::listBox(int id) const {
    return listOf(id);
}

// A combo box answers with its entry, so the text methods work on entry fields and combo boxes
// alike.
QLineEdit* TemplateDialog::lineEditOf(int id) const {
    QWidget* widget = controlWidget(id);
    if (auto* combo = dynamic_cast<DialogComboBox*>(widget))
        return combo->entry();
    return dynamic_cast<QLineEdit*>(widget);
}

// Likewise a combo box answers with its list, which lets the item methods serve both kinds.
QListWidget* TemplateDialog::listOf(int id) const {
    QWidget* widget = controlWidget(id);
    if (auto* combo = dynamic_cast<DialogComboBox*>(widget))
        return combo->list();
    return dynamic_cast<QListWidget*>(widget);
}

QScrollBar* TemplateDialog::scrollBarOf(int id) const {
    return dynamic_cast<QScrollBar*>(controlWidget(id));
}

QTableWidget* TemplateDialog::valueSetOf(int id) const {
    return dynamic_cast<QTableWidget*>(controlWidget(id));
}

// Only buttons have their tildes converted; labels and group frames get the text unchanged, as
// they do in createControl(). A changed text in a field notifies the handler.
void TemplateDialog::setItemText(int id, const QString& text) {
    QWidget* widget = controlWidget(id);
    if (QLineEdit* field = lineEditOf(id))
        field->setText(text);
    else if (auto* label = dynamic_cast<QLabel*>(widget))
        label->setText(text);
    else if (auto* button = dynamic_cast<QAbstractButton*>(widget))
        button->setText(mnemonicText(text));
    else if (auto* box = dynamic_cast<GroupFrame*>(widget))
        box->setTitle(text);
}

QString TemplateDialog::itemText(int id, int maxCharacters) const {
    QWidget* widget = controlWidget(id);
    QString text;
    if (QLineEdit* field = lineEditOf(id))
        text = field->text();
    else if (auto* label = dynamic_cast<QLabel*>(widget))
        text = label->text();
    else if (auto* button = dynamic_cast<QAbstractButton*>(widget))
        text = button->text();
    else if (auto* box = dynamic_cast<GroupFrame*>(widget))
        text = box->title();
    return Characters::cut(text, maxCharacters);
}

void TemplateDialog::setTextLimit(int id, int limit) {
    // Replaces DefaultTextLimit. A text already longer than the new limit is cut, so the limit
    // belongs before the text is filled in.
    if (QLineEdit* field = lineEditOf(id))
        field->setMaxLength(limit);
}

void TemplateDialog::setCursorPosition(int id, int position) {
    if (QLineEdit* field = lineEditOf(id)) {
        field->deselect();
        field->setCursorPosition(position);
    }
}

void TemplateDialog::selectText(int id) {
    if (QLineEdit* field = lineEditOf(id))
        field->selectAll();
}

// Raises no ControlChanged. Radio buttons stand in exclusive groups, so unchecking the checked one
// has no effect; check another of its run instead.
void TemplateDialog::setChecked(int id, bool checked) {
    if (auto* button = dynamic_cast<QAbstractButton*>(controlWidget(id)))
        button->setChecked(checked);
}

bool TemplateDialog::isChecked(int id) const {
    auto* button = dynamic_cast<QAbstractButton*>(controlWidget(id));
    return button && button->isChecked();
}

void TemplateDialog::setControlEnabled(int id, bool enabled) {
    if (QWidget* widget = controlWidget(id))
        widget->setEnabled(enabled);
}

bool TemplateDialog::isControlEnabled(int id) const {
    QWidget* widget = controlWidget(id);
    return widget && widget->isEnabled();
}

// Calls come in pairs: the control stays frozen on the screen until updates are enabled again,
// which also repaints it.
void TemplateDialog::setUpdatesOf(int id, bool enabled) {
    if (QWidget* widget = controlWidget(id))
        widget->setUpdatesEnabled(enabled);
}

// A binary search for the first item that sorts after the text. It relies on the list being in
// sortsBefore() order already, as it is when filled through this method alone.
void TemplateDialog::insertItemSorted(int id, const QString& text) {
    QListWidget* list = listOf(id);
    if (!list)
        return;
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = (low + high) / 2;
        // Inserting "Bat" into "Ant", "bee", "Cat": it sorts before "bee", so high becomes 1; it
        // does not sort before "Ant", so low becomes 1, and it goes in at index 1. A text equal to
        // an existing item lands after it.
        if (sortsBefore(text, list->item(middle)->text()))
            high = middle;
        else
            low = middle + 1;
    }
    list->insertItem(low, text);
}

void TemplateDialog::deleteAllItems(int id) {
    if (QListWidget* list = listOf(id))
        list->clear();
}

int TemplateDialog::searchExact(int id, const QString& text) const {
    QListWidget* list = listOf(id);
    if (!list)
        return NoItem;
    // Goes from the top, so the lowest index is returned when a text occurs more than once, and
    // the list need not be sorted.
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text() == text)
            return i;
    return NoItem;
}

int TemplateDialog::itemCount(int id) const {
    QListWidget* list = listOf(id);
    return list ? list->count() : 0;
}

QString TemplateDialog::itemAt(int id, int index) const {
    QListWidget* list = listOf(id);
    // item() returns null outside the list, so the index is checked before it is used. NoItem is
    // negative and gives an empty text.
    if (!list || index < 0 || index >= list->count())
        return QString();
    return list->item(index)->text();
}

int TemplateDialog::selectedItem(int id) const {
    QListWidget* list = listOf(id);
    if (!list)
        return NoItem;
    // Asks for the selection and not the current row, because a row can be current without being
    // selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? NoItem : list->row(selected.first());
}

void TemplateDialog::selectItem(int id, int index) {
    QListWidget* list = listOf(id);
    // NoItem is out of range as well, so passing it leaves the selection as it was.
    if (!list || index < 0 || index >= list->count())
        return;
    list->setCurrentRow(index);
    list->item(index)->setSelected(true);
}

void TemplateDialog::setScrollBar(int id, int position, int minimum, int maximum) {
    if (QScrollBar* bar = scrollBarOf(id)) {
        // The range has to come first, because setValue() clamps to it: going from 0..99 to 0..200
        // with position 150, the other order would stop at 99.
        bar->setRange(minimum, maximum);
        bar->setValue(position);
    }
}

// This is how a horizontalScroll() handler accepts a move. The position is clamped to the range,
// and setValue() triggers no scroll action in turn.
void TemplateDialog::setScrollPosition(int id, int position) {
    if (QScrollBar* bar = scrollBarOf(id))
        bar->setValue(position);
}

int TemplateDialog::scrollPosition(int id) const {
    QScrollBar* bar = scrollBarOf(id);
    return bar ? bar->value() : 0;
}

// Cells count from 1 here and from 0 in Qt, so row 1, column 1 is item(0, 0). Row 0 becomes -1,
// for which item() returns null, and nothing happens.
void TemplateDialog::setValueSetItem(int id, int row, int column, const QString& text) {
    if (QTableWidget* set = valueSetOf(id))
        if (QTableWidgetItem* item = set->item(row - 1, column - 1))
            item->setText(text);
}

void TemplateDialog::setValueSetItemDisabled(int id, int row, int column, bool disabled) {
    // Disabling clears the selectable flag along with the enabled one, so the user cannot pick the
    // cell either.
    if (QTableWidget* set = valueSetOf(id))
        if (QTableWidgetItem* item = set->item(row - 1, column - 1))
            item->setFlags(disabled ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
}

bool TemplateDialog::isValueSetItemDisabled(int id, int row, int column) const {
    QTableWidget* set = valueSetOf(id);
    QTableWidgetItem* item = set ? set->item(row - 1, column - 1) : nullptr;
    // A cell outside the grid, or an id that is no value set, counts as not disabled.
    return item && !(item->flags() & Qt::ItemIsEnabled);
}

void TemplateDialog::selectValueSetItem(int id, int row, int column) {
    if (QTableWidget* set = valueSetOf(id))
        if (set->item(row - 1, column - 1))
            set->setCurrentCell(row - 1, column - 1);
}

// Value sets send no notifications, so handlers ask for the choice here. Row 0 and column 0 mean
// no selection, which cannot be mistaken for a cell because 1 is added to Qt's indexes.
TemplateDialog::ValueSetItem TemplateDialog::selectedValueSetItem(int id) const {
    QTableWidget* set = valueSetOf(id);
    if (!set)
        return {};
    const QList<QTableWidgetItem*> selected = set->selectedItems();
    if (selected.isEmpty())
        return {};
    return {set->row(selected.first()) + 1, set->column(selected.first()) + 1};
}
