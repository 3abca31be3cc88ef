// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/draw/fonttext.h"

// Converts a font to text and back, splitting at the first dot so that "10.A.B" gives size 10 and
// face "A.B".
std::optional<QFont> FontText::parse(const QString& text) {
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    // Covers both no dot (-1) and no size before it (0).
    if (dot <= 0)
        return std::nullopt;
    bool isNumber = false;
    const int points = text.left(dot).toInt(&isNumber);
    const QString face = text.mid(dot + 1);
    if (!isNumber || points <= 0 || face.isEmpty())
        return std::nullopt;
    return QFont(face, points);
}

QString FontText::of(const QFont& font) {
    const int points = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    return QString::number(points) + QLatin1Char('.') + font.family();
}
