// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/windowposition.h"

#include <QtEndian>
#include <array>

// Turns a position record into a 36-byte block and back. Field i sits at byte 4 * i, so y, at
// index 3, takes bytes 12 to 15. Both methods spell out the same field order and must change
// together, or stored records are read into the wrong fields.
QByteArray WindowPosition::toRecord() const {
    const std::array<std::int32_t, 9> fields{flags,  cy,     cx,        y,        x,
                                             behind, window, reserved1, reserved2};
    QByteArray block(RecordSize, '\0');
    for (size_t i = 0; i < fields.size(); ++i)
        qToLittleEndian<std::int32_t>(fields[i], block.data() + 4 * i);
    return block;
}

std::optional<WindowPosition> WindowPosition::fromRecord(const QByteArray& block) {
    if (block.size() != RecordSize)
        return std::nullopt;
    auto field = [&](int i) { return qFromLittleEndian<std::int32_t>(block.constData() + 4 * i); };
    WindowPosition p;
    p.flags = field(0);
    p.cy = field(1);
    p.cx = field(2);
    p.y = field(3);
    p.x = field(4);
    p.behind = field(5);
    p.window = field(6);
    p.reserved1 = field(7);
    p.reserved2 = field(8);
    return p;
}
