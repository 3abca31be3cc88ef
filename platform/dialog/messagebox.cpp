// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/messagebox.h"

#include "platform/dialog/immediatemnemonics.h"
#include "platform/x11/windowtitle.h"

#include <QGuiApplication>
#include <QMessageBox>

MessageBox::Responder& MessageBox::responder() {
    // Made at first use, so a responder can be installed at any time, whatever the order of static
    // initialisation; it is empty until then.
    static Responder installed;
    return installed;
}

void MessageBox::setResponder(Responder r) {
    responder() = std::move(r);
}

bool MessageBox::canAsk() {
    if (responder())
        return true;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

int MessageBox::show(QWidget* owner, const QString& text, const QString& title, unsigned style) {
    const MessageBoxRequest request{text, title, style};
    // The responder's return value is passed on as it is, and no widget is created.
    if (responder())
        return responder()(request);

    ImmediateMnemonics::install();
    QMessageBox box(owner);
    box.setText(text);
    WindowTitle::set(box, title);
    // When both icon bits are set, the hand wins.
    if (style & MB_ICONHAND)
        box.setIcon(QMessageBox::Critical);
    else if (style & MB_ICONEXCLAMATION)
        box.setIcon(QMessageBox::Warning);
    // The low four bits choose the buttons: 0x0044 gives 4, so Yes and No, while its 0x0040 has
    // already set the icon.
    if ((style & 0x000f) == MB_YESNO) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any result other than Yes counts as No.
        return box.exec() == QMessageBox::Yes ? MBID_YES : MBID_NO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return MBID_OK;
}
