#pragma once

#include <QString>

// Where the compiled-in resources live.
class Resources {
public:
    static QString builtInEnglishModule() { return QStringLiteral(":/modules/ENGLISH.DLL"); }
    static QString bitmap(int id) { return QStringLiteral(":/bitmaps/bitmap%1.xpm").arg(id); }
    static QString icon() { return QStringLiteral(":/bitmaps/icon.xpm"); }
    static QString largeIcon() { return QStringLiteral(":/bitmaps/icon48.xpm"); }
};
