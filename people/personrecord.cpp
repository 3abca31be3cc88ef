// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/personrecord.h"

#include "platform/files/textlines.h"

#include <QStringDecoder>

QString PersonRecord::name() const {
    if (!nameAsRead())
        return given_;
    if (codePage850_)
        return TextLines::fromCodePage850(read_);
    // Every character as it stands, though none is a byte order mark at the start.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(read_);
}
