// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>

// The queue-processor parameters of a job, e.g. "COP=1 ARE=90,90,5,5":
// COP the number of copies, ARE the picture area as width, height, left
// and top offset in percent of the page. Unknown or malformed entries keep
// their defaults (one copy, the whole page).
struct PrintParameters {
    int copies = 1;
    double areaWidth = 100.0;
    double areaHeight = 100.0;
    double areaLeft = 0.0;
    double areaTop = 0.0;

    static PrintParameters parse(const QString& text);
    // The picture area inside a page of the given size, in the same units.
    QRectF area(const QSizeF& page) const;
};
