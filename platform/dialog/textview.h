// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>
#include <QString>

// A read-only multi-line text control with a border: words wrap at the
// control's width and scroll bars appear as needed.
class TextView : public QPlainTextEdit {
public:
    explicit TextView(QWidget* parent = nullptr);

    // Line breaks as '\n'.
    void setText(const QString& text);
    QString text() const;
    // Shows the first character of the text.
    void scrollToStart();
    // No repainting between the two, while the text is rebuilt.
    void suspendUpdates();
    void resumeUpdates();

    // The control's own font as "point size.face name", "" when it has
    // none of its own.
    QString fontText() const;
    // An empty or unreadable text, or a face the system lacks, leaves the
    // font as it is.
    void applyFontText(const QString& fontText);
};
