// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/textview.h"

#include "platform/draw/fonttext.h"

#include <QFontDatabase>
#include <QScrollBar>

// Wraps a plain-text editor as a bordered, read-only viewer whose own font can be read and set as
// a short text in FontText's form.
TextView::TextView(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFrameShape(QFrame::StyledPanel);
}

void TextView::setText(const QString& text) {
    setPlainText(text);
}

QString TextView::text() const {
    return toPlainText();
}

void TextView::scrollToStart() {
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TextView::suspendUpdates() {
    setUpdatesEnabled(false);
}

void TextView::resumeUpdates() {
    setUpdatesEnabled(true);
}

QString TextView::fontText() const {
    // font() also returns a font inherited from the parent or the application, so this attribute
    // decides whether there is one to report.
    if (!testAttribute(Qt::WA_SetFont))
        return QString();
    return FontText::of(font());
}

void TextView::applyFontText(const QString& fontText) {
    const std::optional<QFont> chosen = FontText::parse(fontText);
    // QFont accepts an unknown family and draws with a substitute, hence the lookup first.
    if (!chosen || !QFontDatabase::hasFamily(chosen->family()))
        return;
    setFont(*chosen);
}
