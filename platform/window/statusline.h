// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/draw/graphics.h"

#include <QString>
#include <QWidget>
#include <atomic>

// The one-line status strip at the bottom of the main window, with one
// text field. Writing the text it already shows changes only the stored
// colour and redraws nothing, so writers that need a new colour to show
// write the empty text first.
class StatusLine : public QWidget {
public:
    static constexpr int Height = 26;
    static constexpr int FieldId = 1;

    explicit StatusLine(QWidget* parent = nullptr);

    // Creates the field; until then writes are dropped.
    void createField();
    bool hasField() const { return hasField_; }

    void setStatusText(ColorIndex color, const QString& text, int fieldId);
    QString text() const { return text_; }
    ColorIndex textColor() const { return color_; }
    // How often the field was redrawn because its text changed.
    int redrawCount() const { return redraws_.load(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasField_ = false;
    QString text_;
    ColorIndex color_ = CLR_BLACK;
    std::atomic<int> redraws_{0};
};
