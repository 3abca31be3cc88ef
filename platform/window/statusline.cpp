// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/statusline.h"

#include "platform/draw/depressedborder.h"
#include "platform/draw/palette.h"
#include "platform/system/characters.h"
#include "platform/window/accessibility.h"

#include <QPainter>

// Shows one line of coloured text in a strip of fixed height. setStatusText stores the text and
// colour that paintEvent reads, once createField has opened the strip for writing. The stored text
// stays whole when the strip is too narrow, since eliding happens only while drawing.
StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
    Accessibility::install();
    setFixedHeight(Height);
}

void StatusLine::createField() {
    hasField_ = true;
}

void StatusLine::setStatusText(ColorIndex color, const QString& text, int fieldId) {
    if (!hasField_ || fieldId != FieldId)
        return;
    color_ = color;
    if (text == text_)
        return;
    text_ = Characters::cut(text, 255);
    // Screen readers read the line by its name.
    setAccessibleName(text_);
    redraws_.fetch_add(1);
    // Unlike update(), this paints without waiting for the event loop, so the text shows even
    // while the caller stays busy.
    repaint();
}

void StatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    const ColorScheme scheme = Palette::schemeOf(palette());
    DepressedBorder::paint(painter, area, CLR_PALEGRAY, scheme);
    if (text_.isEmpty())
        return;
    painter.setPen(Palette::color(color_, scheme));
    const QFontMetrics metrics(font());
    // With a height of 26 and a font descent of 4 the baseline is at 16.
    const int baseline = area.height() - 6 - metrics.descent();
    painter.drawText(QPoint(7, baseline),
                     metrics.elidedText(text_, Qt::ElideRight, area.width() - 12));
}
