// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

// The client of a tool window that lists rows in columns: above the list a labelled number
// field and a push button. Enter or a double-click on a row activates it.
class ListPanel : public QWidget {
public:
    explicit ListPanel(QWidget* parent = nullptr);

    // "~" marks the mnemonics of the label and the button.
    void setLabel(const QString& text);
    void setButtonText(const QString& text);
    // What a screen reader calls the list.
    void setListName(const QString& name);
    void setHeadings(const QStringList& headings);
    void setNumberRange(int minimum, int maximum);
    void setNumber(int value); // without reporting it
    int number() const;
    // The column whose texts are bold, -1 for none.
    void setBoldColumn(int column);

    // Replaces the rows; with none, the list shows the placeholder instead.
    void setRows(const std::vector<QStringList>& rows, const QString& placeholder);
    int rowCount() const;
    QStringList row(int index) const;
    int currentRow() const; // -1 for none
    void setCurrentRow(int index);
    bool isBold(int row, int column) const;

    // The handlers: the number changed by the user, a row activated, the button pressed.
    std::function<void(int)> numberChanged;
    std::function<void(int)> rowActivated;
    std::function<void()> buttonPressed;

    QTreeWidget* list() const { return list_; }
    QPushButton* button() const { return button_; }
    QSpinBox* numberField() const { return number_; }

private:
    void activated(QTreeWidgetItem* item);

    QLabel* label_;
    QSpinBox* number_;
    QPushButton* button_;
    QTreeWidget* list_;
    int boldColumn_ = -1;
    bool empty_ = true;
    bool settingNumber_ = false;
};
