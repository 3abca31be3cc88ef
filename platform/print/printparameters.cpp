// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/print/printparameters.h"

#include <QStringList>
#include <algorithm>

// Entries apply from left to right: a later valid COP or ARE replaces an earlier one, and a
// malformed one leaves the values as they were.
PrintParameters PrintParameters::parse(const QString& text) {
    PrintParameters parameters;
    for (const QString& entry : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // Skips an entry without '=' (index -1) and one with an empty key (index 0).
        if (equals <= 0)
            continue;
        const QString key = entry.left(equals).toUpper();
        const QString value = entry.mid(equals + 1);
        if (key == QLatin1String("COP")) {
            bool ok = false;
            const int copies = value.toInt(&ok);
            if (ok && copies > 0)
                parameters.copies = copies;
        } else if (key == QLatin1String("ARE")) {
            const QStringList parts = value.split(QLatin1Char(','));
            if (parts.size() != 4)
                continue;
            double numbers[4];
            bool allOk = true;
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                numbers[i] = parts[i].toDouble(&ok);
                allOk = allOk && ok && numbers[i] >= 0.0 && numbers[i] <= 100.0;
            }
            // All four numbers are checked before one is stored, so a bad ARE changes nothing. An
            // area of no width or height is refused.
            if (!allOk || numbers[0] <= 0.0 || numbers[1] <= 0.0)
                continue;
            parameters.areaWidth = numbers[0];
            parameters.areaHeight = numbers[1];
            // The offset gives way so that the area stays on the page: ARE=90,90,20,5 gives left
            // min(20, 10) = 10 and top min(5, 10) = 5.
            parameters.areaLeft = std::min(numbers[2], 100.0 - numbers[0]);
            parameters.areaTop = std::min(numbers[3], 100.0 - numbers[1]);
        }
    }
    return parameters;
}

QRectF PrintParameters::area(const QSizeF& page) const {
    return QRectF(page.width() * areaLeft / 100.0, page.height() * areaTop / 100.0,
                  page.width() * areaWidth / 100.0, page.height() * areaHeight / 100.0);
}
