// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <array>

class QIcon;
class QImage;

// The bitmaps of the toolbar, by the ids they are stored under.
namespace BitmapId {
inline constexpr int Exit = 3;
inline constexpr int Interpretation = 4;
inline constexpr int People = 6;
inline constexpr int ViewOptions = 7;
inline constexpr int BackBlock = 8;
inline constexpr int BackDay = 9;
inline constexpr int ForwardDay = 10;
inline constexpr int ForwardBlock = 11;
inline constexpr int Legend = 12;
inline constexpr int GermanFlag = 13;
inline constexpr int EnglishFlag = 14;
inline constexpr int DutchFlag = 15;
inline constexpr int PairMatching = 17;
inline constexpr int ProgramInfo = 18;
inline constexpr int SpanishFlag = 19; // Spanish and Catalan share it
inline constexpr int Print = 20;
} // namespace BitmapId

// Where the compiled-in resources live.
class Resources {
public:
    // The built-in English module's JSON, over the compiled-in bytes without
    // a copy. Takes nothing from the toolkit, so any thread may read it at
    // any time.
    static QByteArray builtInEnglishModule();
    // A toolbar bitmap by its id; a null image for an id without one.
    static QImage bitmap(int id);
    // The program's icon in the sizes a window frame and a task list draw,
    // the same images as the icon theme's. Every top-level window hands all
    // of them to the display server as it is made; larger sizes, for a
    // launcher or a task switcher, come from the installed icon theme.
    static constexpr std::array<int, 5> WindowIconSizes = {16, 24, 32, 48, 64};
    static QIcon windowIcon();
};
