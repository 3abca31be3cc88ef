// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLineEdit;
class QListWidget;

// A combo box of the simple style: an entry part above a list that is
// always visible. Picking an item puts its text into the entry part; the
// Up and Down keys in the entry part move through the list.
class DialogComboBox : public QWidget {
public:
    explicit DialogComboBox(QWidget* parent = nullptr);

    QLineEdit* entry() const { return entry_; }
    QListWidget* list() const { return list_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveSelection(int delta);

    QLineEdit* entry_;
    QListWidget* list_;
};
