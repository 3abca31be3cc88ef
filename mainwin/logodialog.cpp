// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/logodialog.h"

#include "core/processstate.h"
#include "core/version.h"
#include "platform/draw/graphics.h"

#include <QKeyEvent>

namespace {

// Long enough for any line of the box.
constexpr int ItemTextLength = 255;

// Every line of the box is centred both ways; extraStyles are appended after these two, so callers
// pass only what differs.
ControlTemplate staticText(int id, int x, int y, int cx, int cy, const QString& text,
                           QStringList extraStyles = {}) {
    ControlTemplate control;
    control.id = id;
    control.controlClass = QStringLiteral("static");
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.text = text;
    control.styles = QStringList{QStringLiteral("center"), QStringLiteral("vcenter")} + extraStyles;
    return control;
}

// Gives the form "name:number", with the colour written as its decimal index.
QString colorStyle(const char* name, ColorIndex color) {
    return QLatin1String(name) + QLatin1Char(':') + QString::number(color);
}

// The maker's lines carry the ids 101 to 105 as plain numbers; they have to stay in step with
// FirstMakerLineId.
DialogTemplate buildTemplate() {
    DialogTemplate dialog;
    dialog.id = LogoDialog::DialogId;
    dialog.x = 10;
    dialog.y = 9;
    dialog.cx = 132;
    dialog.cy = 116;
    dialog.styles = {QStringLiteral("notitle"), QStringLiteral("screencenter")};
    dialog.controls = {
        staticText(LogoDialog::ProductNameId, 15, 89, 102, 15, QStringLiteral("Cyclarin"),
                   {colorStyle("color", CLR_RED), colorStyle("background", CLR_WHITE),
                    QStringLiteral("font:15.Helvetica"), QStringLiteral("bold"),
                    QStringLiteral("italic")}),
        // The template's version line is replaced when the box opens.
        staticText(LogoDialog::VersionId, 16, 72, 100, 8, QStringLiteral("Version 1.0"),
                   {colorStyle("color", CLR_BLUE)}),
        staticText(101, 14, 43, 104, 8, QStringLiteral("Cyclarin is free software")),
        staticText(102, 4, 32, 123, 8, QStringLiteral("The Cyclarin Developers")),
        staticText(103, 2, 24, 126, 8, QStringLiteral("17 Larch Lane")),
        staticText(104, 2, 16, 129, 8, QStringLiteral("4711 Westbury Hollow")),
        staticText(105, 45, 6, 43, 8, QStringLiteral("Arcadia")),
    };
    return dialog;
}

} // namespace

const DialogTemplate& LogoDialog::dialogTemplate() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid for each box.
    static const DialogTemplate dialog = buildTemplate();
    return dialog;
}

LogoDialog::LogoDialog(int displayMilliseconds, QWidget* parent)
    : TemplateDialog(dialogTemplate(), parent), displayMilliseconds_(displayMilliseconds) {
    // The result is kept because only a box that really got the mutex may give it back.
    holdsMutex_ = ProcessState::instance().logoMutex.request(0);
    // The box has no title; a screen reader names it by the product.
    setAccessibleName(itemText(ProductNameId));
}

LogoDialog::~LogoDialog() {
    // For a box destroyed without having ended; after ended this does nothing.
    releaseLogoMutex();
}

void LogoDialog::releaseLogoMutex() {
    // The flag makes a second call harmless: ended and the destructor both come here, but the
    // mutex is released once.
    if (holdsMutex_) {
        holdsMutex_ = false;
        ProcessState::instance().logoMutex.release();
    }
}

QString LogoDialog::itemText(int id) const {
    return TemplateDialog::itemText(id, ItemTextLength);
}

void LogoDialog::initialize() {
    // The display time counts from the dialog's initialization, not from the construction of the
    // object.
    startDialogTimer(DisplayTimer, displayMilliseconds_);
    setItemText(VersionId, QStringLiteral("Version ") + QLatin1String(Version::text));
}

void LogoDialog::timer(int id) {
    // The result, 37, lets the caller of run tell a box that timed out from one dismissed by a
    // key.
    if (id == DisplayTimer)
        endDialog(TimerResult);
}

void LogoDialog::keyPressEvent(QKeyEvent* event) {
    // Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
    // Other keys, Esc among them, go on to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        reject();
        return;
    }
    TemplateDialog::keyPressEvent(event);
}

void LogoDialog::ended(int) {
    // Released on dismissal and not only on destruction, so that a dismissed box whose object
    // still exists does not block the next one.
    releaseLogoMutex();
}

void LogoDialog::start() {
    openWithoutWaiting();
    // The box needs the keyboard focus for Esc and Enter to reach it.
    activateWindow();
}

int LogoDialog::run() {
    return TemplateDialog::run();
}

void LogoDialog::showFor(int milliseconds) {
    if (milliseconds <= 0)
        return;
    // The box can live on the stack because run returns only after it has been dismissed.
    LogoDialog box(milliseconds);
    box.run();
}

LogoDialog* LogoDialog::showForProgramInformation() {
    // Asked before a box is constructed, since the constructor itself requests the mutex and would
    // change the count.
    if (ProcessState::instance().logoMutex.requestCount() != 0)
        return nullptr;
    auto* box = new LogoDialog(ProgramInformationTime);
    // start returns while the box is still showing, so the box must own itself, and this is
    // arranged before it can end. The returned pointer is valid only until the box is dismissed;
    // callers must not delete it or keep it longer.
    box->destroyWhenEnded();
    box->start();
    return box;
}
