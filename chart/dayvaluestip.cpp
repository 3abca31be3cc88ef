// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/dayvaluestip.h"

#include "core/textids.h"
#include "core/textsource.h"
#include "model/cycles.h"

#include <QStringList>

// Builds the text of a day's values line by line: the name if there is one, the day, then one line
// per cycle. values must be ordered by cycleIndex.
QString DayValuesTip::compose(const QString& name, const QString& day,
                              const std::array<int, 4>& values, const TextSource& catalogue) {
    QStringList lines;
    // An empty name adds no line, so the text then starts with the day.
    if (!name.isEmpty())
        lines << name;
    lines << day;
    const QString line = catalogue.loadText(TextId::DayValueLine, TextBuffer::Line);
    for (CycleKind kind : allCycleKinds) {
        const int index = cycleIndex(kind);
        const QString cycle =
            catalogue.loadText(TextId::FirstCycleName + index, TextBuffer::ShortName);
        lines << line.arg(cycle, QString::number(values[index]));
    }
    return lines.join(u'\n');
}
