// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/errorline.h"

namespace {

const char HexDigits[] = "0123456789ABCDEF";

// Writes the highest hex digit first: 0x1B with 2 digits takes shifts 4 and 0 and gives \x1B.
void appendCode(QString& out, char16_t code, int digits) {
    out += u'\\';
    out += digits == 2 ? u'x' : u'u';
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out += QLatin1Char(HexDigits[(code >> shift) & 0xF]);
}

} // namespace

QString ErrorLine::escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Line feed and tab are tested first, because the range below 0x20 would take them too.
        if (u == u'\n')
            out += QLatin1String("\\n");
        else if (u == u'\t')
            out += QLatin1String("\\t");
        else if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            appendCode(out, u, 2);
        else if (u == 0x2028 || u == 0x2029)
            appendCode(out, u, 4);
        else
            out += c;
    }
    return out;
}

void ErrorLine::write(std::FILE* stream, const QString& text) {
    // Escaping comes before the UTF-8 conversion, since it tests UTF-16 units; the line end is
    // added afterwards and stays real.
    const QByteArray line = "cyclarin: " + escaped(text).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stream);
    std::fflush(stream);
}
