// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/immediatemnemonics.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPointer>
#include <QShortcutEvent>

namespace {

// Installed on the application, it sees events before the widgets they are meant for; returning
// true keeps the toolkit's own delayed press from running.
class MnemonicFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // An ambiguous letter only moves the focus; the toolkit does that.
        if (!button || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return false;
        if (button->isEnabled()) {
            // A checkable button takes the focus before its click handlers run; for others the
            // focus is left alone here.
            if (button->isCheckable() && (button->focusPolicy() & Qt::ClickFocus))
                button->setFocus(Qt::ShortcutFocusReason);
            button->click();
        }
        return true;
    }
};

} // namespace

void ImmediateMnemonics::install() {
    // The application owns the filter, and the QPointer turns null when it is destroyed, so a
    // later application gets a new one.
    static QPointer<QObject> filter;
    QCoreApplication* application = QCoreApplication::instance();
    if (filter || !application)
        return;
    filter = new MnemonicFilter(application);
    application->installEventFilter(filter);
}
