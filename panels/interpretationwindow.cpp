// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/interpretationwindow.h"

#include "core/commands.h"
#include "core/displayoptions.h"
#include "core/settingsprofile.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "platform/dialog/textview.h"
#include "platform/system/characters.h"

#include <cstdint>

namespace {

// Shows one person's heading and a paragraph for each displayed cycle in a text control. After
// construction, setUp places the frame, applies the stored font and shows it. Each update then
// turns the four day values into phases, the phases into text ids and these into one text of
// limited length, under a mutex that drops an update arriving during another. Place and font are
// kept under profile keys chosen by the person index. Closing stores both, hides the frame and
// lets the main window destroy the object.
const QString TitleSeparator = QStringLiteral(" - ");
constexpr QChar CarriageReturn = QChar(13);

} // namespace

// Texts, settings and options are kept as references, so they must outlive the window.
InterpretationWindow::InterpretationWindow(int personIndex, Window* mainWindow,
                                           const TextSource& texts, SettingsProfile& settings,
                                           const DisplayOptions& options)
    : FrameWindow(FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON | FCF_MAXBUTTON |
                      FCF_TASKLIST,
                  mainWindow),
      personIndex_(personIndex), mainWindow_(mainWindow), texts_(texts), settings_(settings),
      options_(options) {
    textControl_ = new TextView(this);
    setClient(textControl_);
}

InterpretationWindow::~InterpretationWindow() = default;

// Index 1 gives x 280 and y 200, index 9 gives x 520 and y 40.
WindowPosition InterpretationWindow::defaultPosition(int personIndex) {
    WindowPosition p;
    p.x = 250 + 30 * personIndex;
    p.y = 220 - 20 * personIndex;
    p.cx = DefaultWidth;
    p.cy = DefaultHeight;
    return p;
}

void InterpretationWindow::setUp() {
    setTitle(texts_.loadText(TextId::InterpretationTitle, TextBuffer::Line));

    const auto stored = reachable(
        settings_.readPosition(ProfileKey::forSlot(ProfileKey::InterpretationPos, personIndex_)));
    // Default places form a cascade that stays on the screen at any size.
    const WindowPosition place =
        stored.value_or(FrameWindow::cascadeOnScreen(defaultPosition(personIndex_)));
    auto applyPlace = [&] {
        if (stored)
            restoreStoredPosition(place.x, place.y, place.cx, place.cy);
        else
            setPosition(place.x, place.y, place.cx, place.cy);
    };
    // Placed before it is shown, so that it first appears where it belongs.
    applyPlace();

    applyFontText(
        settings_.readText(ProfileKey::forSlot(ProfileKey::InterpretationFont, personIndex_),
                           QString(), ProfileDefault::FontBuffer));

    show();
    // Once shown the frame has its decorations, which the size includes.
    applyPlace();
    raise();
    activateWindow();
}

// Paragraph numbers run from 0 to 11, so twelve consecutive ids must start at FirstInterpretation,
// in the order paragraphOf counts.
int InterpretationWindow::textIdOf(CycleKind kind, Interpretation::Phase phase) {
    return TextId::FirstInterpretation + Interpretation::paragraphOf(kind, phase);
}

// "Anna, Monday" gives "Anna". Without a comma the name is empty, and the title then ends with the
// separator.
QString InterpretationWindow::nameOf(const QString& heading) {
    const qsizetype comma = heading.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : heading.left(comma);
}

// Values are indexed by cycleIndex. Nothing is put between the heading and the first paragraph, so
// a line break there must be part of the heading.
QString InterpretationWindow::buildText(const QString& heading, const std::array<int, 4>& values,
                                        const DisplayOptions& options, const TextSource& texts) {
    constexpr int capacity = TextBuffer::Interpretation - 1;
    QString text = Characters::cut(heading, capacity);
    for (CycleKind kind : allCycleKinds) {
        if (!options.shows(kind))
            continue;
        // The buffer size passed is one more than the characters that fit: a heading of 40 leaves
        // 2007, and loadText is given 2008.
        const int room = capacity - static_cast<int>(text.size());
        text += texts.loadText(textIdOf(kind, Interpretation::phaseOf(values[cycleIndex(kind)])),
                               room + 1);
        // A paragraph that fills the text exactly gets no carriage return, which would exceed the
        // limit.
        if (text.size() < capacity)
            text += CarriageReturn;
    }
    return text;
}

void InterpretationWindow::update(const QString& heading, int physical, int emotional,
                                  int intellectual, int intuitional) {
    // A second update while one runs is dropped; the running one shows
    // the same day anyway.
    if (!updateMutex_.request(UpdateTimeoutMilliseconds))
        return;
    // From here to the release below there must be no early return, or the mutex would stay held.
    const QString titleWord = texts_.loadText(TextId::InterpretationTitle, TextBuffer::Line);
    setTitle(titleWord + TitleSeparator + nameOf(heading));
    // A screen reader names the text after the window it fills.
    if (textControl_)
        textControl_->setAccessibleName(titleWord + TitleSeparator + nameOf(heading));

    // The order of the four values must match cycleIndex, by which buildText reads them.
    QString text =
        buildText(heading, {physical, emotional, intellectual, intuitional}, options_, texts_);
    // One character replaces one, so the length limit still holds.
    text.replace(CarriageReturn, QLatin1Char('\n'));
    // Text and scroll position change together, so the new text is not seen at the old position.
    textControl_->suspendUpdates();
    textControl_->setText(text);
    textControl_->scrollToStart();
    textControl_->resumeUpdates();
    updateMutex_.release();
}

QString InterpretationWindow::text() const {
    return textControl_->text();
}

QString InterpretationWindow::fontText() const {
    return textControl_->fontText();
}

void InterpretationWindow::applyFontText(const QString& fontText) {
    textControl_->applyFontText(fontText);
}

// The place is written only if there is one to store, the font in any case; an empty font text
// replaces an earlier choice.
void InterpretationWindow::storeSettings() {
    SettingsProfile& settings = settings_;
    if (const auto place = positionToStore())
        settings.writePosition(ProfileKey::forSlot(ProfileKey::InterpretationPos, personIndex_),
                               *place);
    settings.writeText(ProfileKey::forSlot(ProfileKey::InterpretationFont, personIndex_),
                       fontText());
}

// Settings are stored first, while the control still exists. After the send no member may be
// touched, so the function just returns a constant.
MessageResult InterpretationWindow::onClose(const Message&) {
    storeSettings();
    hide();
    Window* mainWindow = mainWindow_;
    // The main window destroys this object while handling the message.
    if (mainWindow)
        mainWindow->send(UM_INTERPRETATION_CLOSED, reinterpret_cast<MessageParam>(this));
    return 0;
}

MessageResult InterpretationWindow::dispatch(const Message& message) {
    static const MessageEntry<InterpretationWindow> table[] = {
        {WM_CLOSE, &InterpretationWindow::onClose},
    };
    // The result is a local and the table static, so neither depends on the object, which is gone
    // once onClose has reported to the main window.
    MessageResult result = 0;
    if (dispatchThroughTable(this, table, message, result))
        return result;
    return FrameWindow::dispatch(message);
}
