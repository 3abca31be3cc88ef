// SPDX-License-Identifier: GPL-3.0-or-later
// Apart from the images: the commands for scripts read the English texts
// and must not pull the GUI library in with them.
#include "resources/resources.h"

namespace {
#include "builtinmodule.inc"
} // namespace

QByteArray Resources::builtInEnglishModule() {
    return QByteArray::fromRawData(reinterpret_cast<const char*>(builtInEnglishBytes),
                                   sizeof builtInEnglishBytes);
}
