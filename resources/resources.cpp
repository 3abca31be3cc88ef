// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/resources.h"

QStringList Resources::iconFiles() {
    QStringList files;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        files << QStringLiteral(":/icons/%1.png").arg(size);
    return files;
}
