// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QWidget;

inline constexpr unsigned MB_OK = 0x0000;
inline constexpr unsigned MB_YESNO = 0x0004;
inline constexpr unsigned MB_ICONEXCLAMATION = 0x0020;
inline constexpr unsigned MB_ICONHAND = 0x0040;

inline constexpr int MBID_OK = 1;
inline constexpr int MBID_YES = 6;
inline constexpr int MBID_NO = 7;

struct MessageBoxRequest {
    QString text;
    QString title;
    unsigned style = MB_OK;
};

// Modal message boxes. Tests install a responder that answers instead of
// a modal loop, and can look at what was asked.
class MessageBox {
public:
    using Responder = std::function<int(const MessageBoxRequest&)>;

    static int show(QWidget* owner, const QString& text, const QString& title, unsigned style);
    static void setResponder(Responder responder);
    // False where nobody could answer a box (the offscreen and minimal
    // platforms without a responder): callers then only write to standard error.
    static bool canAsk();

private:
    static Responder& responder();
};
