// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <optional>

// Fonts written as "point size.face name" ("10.Helvetica").
class FontText {
public:
    // Nothing for a text without a positive size and a face.
    static std::optional<QFont> parse(const QString& text);
    static QString of(const QFont& font);
};
