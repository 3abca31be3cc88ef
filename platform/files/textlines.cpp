// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/textlines.h"

#include <cstdint>
#include <cstring>

namespace {

// Code page 850, bytes 0x80 to 0xFF; below that it is ASCII.
constexpr char16_t HighHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

} // namespace

// The caller must keep the memory behind bytes alive and unchanged for as long as the lines are
// used.
std::vector<QByteArrayView> TextLines::split(QByteArrayView bytes) {
    std::vector<QByteArrayView> lines;
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.emplace_back(data + start, i - start);
        // CR LF is one line end; without this step it would give an extra empty line.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // What is left is a last line without a line end. "a\nb" gives "a" and "b", and "a\n" gives
    // just "a", while "a\n\n" keeps its empty second line.
    if (start < size)
        lines.emplace_back(data + start, size - start);
    return lines;
}

bool TextLines::isAscii(QByteArrayView bytes) {
    // Thirty-two bytes at a time: any high bit means a byte beyond ASCII.
    const char* p = bytes.data();
    qsizetype left = bytes.size();
    for (; left >= 32; p += 32, left -= 32) {
        std::uint64_t words[4];
        // Copied, because p need not be aligned for 64-bit reads.
        std::memcpy(words, p, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ull)
            return false;
    }
    for (; left > 0; ++p, --left) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    }
    return true;
}

// The lead byte sets how many bytes follow and the lowest code that this length may hold; the code
// is then put together and checked. Empty input is valid.
bool TextLines::isValidUtf8(QByteArrayView bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    while (p < end) {
        const unsigned char lead = *p++;
        if (lead < 0x80)
            continue;
        int follow = 0;
        char32_t code = 0;
        char32_t lowest = 0;
        // 0x80 to 0xBF can only follow a lead byte, and 0xC0 and 0xC1 could only start overlong
        // forms, so none of them is accepted here.
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1, code = lead & 0x1F, lowest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2, code = lead & 0x0F, lowest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3, code = lead & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        // Must come before the loop, which would otherwise read past the end of a sequence that is
        // cut off.
        if (end - p < follow)
            return false;
        for (int k = 0; k < follow; ++k, ++p) {
            if ((*p & 0xC0) != 0x80)
                return false;
            // Each following byte adds six bits: C3 A9 gives 0x03, then 0x03 * 64 + 0x29 = 0xE9.
            // E0 80 80 gives 0, below 0x800, and is refused as overlong.
            code = (code << 6) | (*p & 0x3F);
        }
        // Overlong forms, surrogates and code points beyond Unicode.
        if (code < lowest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return false;
    }
    return true;
}

QString TextLines::fromCodePage850(QByteArrayView bytes) {
    // One byte becomes exactly one character, so the text is made at its final size and every
    // place in it is filled below.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte < 0x80 ? char16_t(byte) : HighHalf[byte - 0x80]);
    }
    return text;
}

// UTF-8 must be tried first, since the code page accepts any bytes. Each line is judged alone, so
// one file may mix both. A lone 0x82 is not valid UTF-8 and becomes HighHalf[2], U+00E9.
QString TextLines::decode(QByteArrayView line) {
    if (isValidUtf8(line))
        return QString::fromUtf8(line);
    return fromCodePage850(line);
}
