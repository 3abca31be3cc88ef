// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialog/templatedialog.h"

#include "platform/dialog/dialogcombobox.h"
#include "platform/dialog/groupframe.h"
#include "platform/dialog/immediatemnemonics.h"
#include "platform/draw/fonttext.h"
#include "platform/draw/palette.h"
#include "platform/x11/windowtitle.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <cmath>

namespace {

// Entry fields draw their border outside the rectangle of the template.
constexpr int EntryFieldMargin = 3;

// "center" wins when a control carries both "center" and "right". Vertically the choice is
// "vcenter" or the top.
Qt::Alignment alignmentOf(const ControlTemplate& control) {
    Qt::Alignment alignment = Qt::AlignLeft;
    if (control.hasStyle(QStringLiteral("center")))
        alignment = Qt::AlignHCenter;
    else if (control.hasStyle(QStringLiteral("right")))
        alignment = Qt::AlignRight;
    return alignment |
           (control.hasStyle(QStringLiteral("vcenter")) ? Qt::AlignVCenter : Qt::AlignTop);
}

// The value of a "name:value" style, or nothing.
std::optional<QString> styleValue(const ControlTemplate& control, const QString& name) {
    // The colon belongs to the prefix, so a search for "color" finds "4" in "color:4" and passes
    // over a style that is just "color". The first match in the list counts.
    const QString prefix = name + QLatin1Char(':');
    for (const QString& style : control.styles)
        if (style.startsWith(prefix))
            return style.mid(prefix.size());
    return std::nullopt;
}

// A missing style and a value that is no whole number both give nothing, because isNumber stays
// false: "color:4" gives index 4, "color:red" gives no colour.
std::optional<ColorIndex> colorStyle(const ControlTemplate& control, const QString& name) {
    const std::optional<QString> value = styleValue(control, name);
    bool isNumber = false;
    const int index = value ? value->toInt(&isNumber) : 0;
    if (!isNumber)
        return std::nullopt;
    return static_cast<ColorIndex>(index);
}

// Keys on a scroll bar go the way the mouse does: right, down and page
// down raise the value. Qt's scroll bars turn left and right around.
std::optional<QAbstractSlider::SliderAction> scrollKeyAction(int key) {
    // Keys that are not listed give nothing, and eventFilter() then lets them through, so Tab
    // still moves the focus away from a scroll bar.
    switch (key) {
    case Qt::Key_Right:
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_Left:
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return std::nullopt;
    }
}

} // namespace

// The unit size has to be set before build(), because toPixels() multiplies by it: a font with an
// average width of 8 pixels and a height of 16 gives units of 2 by 2 pixels. initialize() is left
// to startUp(), since a virtual call made during construction would not reach the derived class.
TemplateDialog::TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner)
    : QDialog(owner) {
    ImmediateMnemonics::install();
    const QFontMetricsF metrics(font());
    unitWidth_ = metrics.averageCharWidth() / 4.0;
    unitHeight_ = metrics.height() / 8.0;
    build(dialogTemplate);
}

TemplateDialog::~TemplateDialog() = default;

void TemplateDialog::applyControlStyles(const ControlTemplate& control, QWidget* widget) {
    if (const std::optional<QString> text = styleValue(control, QStringLiteral("font")))
        if (std::optional<QFont> font = FontText::parse(*text)) {
            // A face the system lacks falls back to a sans-serif one.
            font->setStyleHint(QFont::SansSerif);
            // "bold" and "italic" count just together with a "font" style that parses; otherwise
            // the control keeps the font it has.
            font->setBold(control.hasStyle(QStringLiteral("bold")));
            font->setItalic(control.hasStyle(QStringLiteral("italic")));
            widget->setFont(*font);
        }
    const std::optional<ColorIndex> foreground = colorStyle(control, QStringLiteral("color"));
    const std::optional<ColorIndex> background = colorStyle(control, QStringLiteral("background"));
    if (!foreground && !background)
        return;
    // A label does not fill its background by default, so without this the Window colour set in
    // applyControlColors() would not show.
    if (background)
        widget->setAutoFillBackground(true);
    // The entry is kept so that changeEvent() can colour the control again later. The dialog is
    // the widget's parent, so the plain pointer does not own it.
    coloredControls_.push_back({widget, foreground, background});
    applyControlColors();
}

// Colours are looked up from the stored indexes at each call, so a change of scheme needs no
// undoing. Starting from the widget's own palette keeps the roles its template does not set.
void TemplateDialog::applyControlColors() {
    const ColorScheme scheme = Palette::schemeOf(palette());
    for (const ColoredControl& control : coloredControls_) {
        QPalette colors = control.widget->palette();
        if (control.foreground)
            colors.setColor(QPalette::WindowText, Palette::color(*control.foreground, scheme));
        if (control.background)
            colors.setColor(QPalette::Window, Palette::color(*control.background, scheme));
        control.widget->setPalette(colors);
    }
}

// Giving the children new palettes sends the change event to them, not to the dialog, so this does
// not set itself off again.
void TemplateDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyControlColors();
}

QString TemplateDialog::mnemonicText(const QString& text) {
    QString result = text;
    // Literal ampersands are doubled before the tilde is replaced; the other way round the
    // mnemonic's own "&" would be doubled too. "Cut & ~Paste" becomes "Cut && &Paste". A second
    // tilde stays as it is.
    result.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const qsizetype tilde = result.indexOf(QLatin1Char('~'));
    if (tilde >= 0)
        result[tilde] = QLatin1Char('&');
    return result;
}

// In a dialog 100 units high, a control with y 10 and cy 12 starts 100 - 10 - 12 = 78 units from
// the top. At 2 pixels a unit it reaches from pixel 156 to 180.
QRect TemplateDialog::toPixels(const ControlTemplate& control, int dialogHeight) const {
    // Templates count y upward from the bottom; Qt downward from the top.
    const int yFromTop = dialogHeight - control.y - control.cy;
    // The edges are rounded, not the sizes, so controls that touch in the template touch on the
    // screen. At 1.75 pixels a unit, a control at x 1 with cx 1 runs from 2 to 4, and its
    // neighbour at x 2 starts at 4 as well.
    const int left = static_cast<int>(std::lround(control.x * unitWidth_));
    const int top = static_cast<int>(std::lround(yFromTop * unitHeight_));
    const int right = static_cast<int>(std::lround((control.x + control.cx) * unitWidth_));
    const int bottom = static_cast<int>(std::lround((yFromTop + control.cy) * unitHeight_));
    return QRect(left, top, right - left, bottom - top);
}

// Control flows from the template through createControl(), toPixels() and applyControlStyles() for
// each control in turn. The steps that compare controls with one another come after the loop, when
// every widget exists and has its geometry.
void TemplateDialog::build(const DialogTemplate& dialogTemplate) {
    WindowTitle::set(*this, dialogTemplate.title);
    titleBar_ = !dialogTemplate.styles.contains(QStringLiteral("notitle"));
    if (!titleBar_)
        setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    screenCenter_ = dialogTemplate.styles.contains(QStringLiteral("screencenter"));
    setFixedSize(static_cast<int>(std::lround(dialogTemplate.cx * unitWidth_)),
                 static_cast<int>(std::lround(dialogTemplate.cy * unitHeight_)));
    std::vector<QWidget*> groupBoxes;
    std::vector<QWidget*> widgets;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QWidget* widget = createControl(control);
        // One entry is added per control, in template order, because nameFields() finds a
        // control's widget by the control's index. controls_ could not serve for that, as it drops
        // repeated ids.
        widgets.push_back(widget);
        QRect rect = toPixels(control, dialogTemplate.cy);
        if (control.controlClass == QLatin1String("entryfield"))
            rect.adjust(-EntryFieldMargin, -EntryFieldMargin, EntryFieldMargin, EntryFieldMargin);
        widget->setGeometry(rect);
        applyControlStyles(control, widget);
        controls_.emplace(control.id, widget); // keeps the first of a repeated id
        if (control.controlClass == QLatin1String("groupbox"))
            groupBoxes.push_back(widget);
    }
    // Frames stay behind the controls they surround.
    for (QWidget* box : groupBoxes)
        box->lower();
    // This needs the final geometry of the controls, so it has to follow the loop above.
    keepClearOfGroupCaptions(groupBoxes);
    nameFields(dialogTemplate, widgets);
}

void TemplateDialog::nameFields(const DialogTemplate& dialogTemplate,
                                const std::vector<QWidget*>& widgets) {
    // A field's label is the static text just before it in the template;
    // without one, the group around it names it, else the dialog's title.
    static const QStringList fields = {QStringLiteral("entryfield"), QStringLiteral("combobox"),
                                       QStringLiteral("listbox"), QStringLiteral("scrollbar"),
                                       QStringLiteral("valueset")};
    const std::vector<ControlTemplate>& controls = dialogTemplate.controls;
    auto inside = [](const ControlTemplate& inner, const ControlTemplate& outer) {
        // Shared edges count as inside, so a field that fills its group exactly still belongs to
        // it.
        return outer.x <= inner.x && inner.x + inner.cx <= outer.x + outer.cx &&
               outer.y <= inner.y && inner.y + inner.cy <= outer.y + outer.cy;
    };
    for (size_t i = 0; i < controls.size(); ++i) {
        if (!fields.contains(controls[i].controlClass))
            continue;
        QString name = dialogTemplate.title;
        // A static text that is blank is no label; the field then falls through to the search for
        // a group, and to the title if no group surrounds it.
        if (i > 0 && controls[i - 1].controlClass == QLatin1String("static") &&
            !controls[i - 1].text.trimmed().isEmpty()) {
            name = controls[i - 1].text;
            if (auto* label = qobject_cast<QLabel*>(widgets[i - 1])) {
                auto* combo = dynamic_cast<DialogComboBox*>(widgets[i]);
                label->setBuddy(combo ? combo->entry() : widgets[i]);
            }
        } else {
            for (const ControlTemplate& group : controls)
                if (group.controlClass == QLatin1String("groupbox") && inside(controls[i], group)) {
                    // The first group in template order that contains the field gives the name,
                    // even if a later one fits more closely.
                    name = group.text;
                    break;
                }
        }
        // The tilde marks a mnemonic and is not part of the name: "~Name:" is announced as
        // "Name:".
        name.remove(QLatin1Char('~'));
        widgets[i]->setAccessibleName(name);
        // The entry and the list are widgets of their own, so the name on the combo box alone
        // would not be theirs.
        if (auto* combo = dynamic_cast<DialogComboBox*>(widgets[i])) {
            combo->entry()->setAccessibleName(name);
            combo->list()->setAccessibleName(name);
        }
    }
}

// Replaces the name that nameFields() chose while the dialog was built; an unknown id is ignored.
void TemplateDialog::setItemAccessibleName(int id, const QString& name) {
    QWidget* widget = controlWidget(id);
    if (!widget)
        return;
    widget->setAccessibleName(name);
    if (auto* combo = dynamic_cast<DialogComboBox*>(widget)) {
        combo->entry()->setAccessibleName(name);
        combo->list()->setAccessibleName(name);
    }
}

void TemplateDialog::keepClearOfGroupCaptions(const std::vector<QWidget*>& groupBoxes) {
    // A control above a group that reaches down into it (a simple combo
    // box's list does so in the templates) ends above the group, as a list
    // box shortens itself to whole lines, so the caption shows whole.
    for (QWidget* box : groupBoxes) {
        const QRect group = box->geometry();
        for (QWidget* widget : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            QRect rect = widget->geometry();
            const bool across = rect.left() <= group.right() && group.left() <= rect.right();
            // Left alone are the group itself, controls beside it, controls that start level with
            // its top or lower, and controls that end above it.
            if (widget == box || !across || rect.top() >= group.top() ||
                rect.bottom() < group.top())
                continue;
            // QRect's bottom is the last row inside the rectangle. A list from row 40 to 119 over
            // a group that starts at row 100 is cut to end at row 99.
            rect.setBottom(group.top() - 1);
            widget->setGeometry(rect);
        }
    }
}

// Makes the widget for one control and connects it. Buttons report to command(), scroll bars to
// horizontalScroll(), and the other kinds that report anything go through notify() to control().
// Initial texts are set before the signals are connected, so building the dialog does not call a
// handler.
QWidget* TemplateDialog::createControl(const ControlTemplate& control) {
    const int id = control.id;
    const QString& kind = control.controlClass;
    if (kind == QLatin1String("groupbox"))
        return new GroupFrame(control.text, this);
    if (kind == QLatin1String("pushbutton")) {
        auto* button = new QPushButton(mnemonicText(control.text), this);
        button->setDefault(control.hasStyle(QStringLiteral("default")));
        connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
        return button;
    }
    if (kind == QLatin1String("checkbox")) {
        auto* box = new QCheckBox(mnemonicText(control.text), this);
        // clicked comes from the user and not from setChecked(), so a handler can set a box
        // without being notified of its own change.
        connect(box, &QCheckBox::clicked, this, [this, id] { notify(id, ControlChanged); });
        return box;
    }
    if (kind == QLatin1String("radiobutton")) {
        auto* button = new QRadioButton(mnemonicText(control.text), this);
        // A run of radio buttons from one with the "group" style on is one
        // choice: checking one clears the others of its run only.
        if (!radioGroup_ || control.hasStyle(QStringLiteral("group")))
            radioGroup_ = new QButtonGroup(this);
        // radioGroup_ carries over from one call to the next, so this depends on the template's
        // order. Controls of other kinds between two radio buttons do not end the run.
        radioGroup_->addButton(button);
        connect(button, &QRadioButton::clicked, this, [this, id] { notify(id, ControlChanged); });
        return button;
    }
    if (kind == QLatin1String("entryfield")) {
        auto* field = new QLineEdit(control.text, this);
        // This also cuts a longer text from the template down to 32 characters.
        field->setMaxLength(DefaultTextLimit);
        field->setReadOnly(control.hasStyle(QStringLiteral("readonly")));
        field->setAlignment(control.hasStyle(QStringLiteral("center")) ? Qt::AlignCenter
                                                                       : Qt::AlignLeft);
        field->setTextMargins(0, 0, 0, 0);
        // eventFilter() reads this property to know which control got the focus.
        field->setProperty("controlId", id);
        field->installEventFilter(this);
        // textChanged also follows a setText() from code, so setItemText() called in a handler
        // leads back into control() if the text differs.
        connect(field, &QLineEdit::textChanged, this, [this, id] { notify(id, EntryTextChanged); });
        return field;
    }
    if (kind == QLatin1String("combobox")) {
        auto* combo = new DialogComboBox(this);
        combo->entry()->setMaxLength(DefaultTextLimit);
        combo->entry()->setText(control.text);
        connect(combo->entry(), &QLineEdit::textChanged, this,
                [this, id] { notify(id, ControlChanged); });
        return combo;
    }
    if (kind == QLatin1String("listbox")) {
        auto* list = new QListWidget(this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Selecting from code with selectItem() raises this signal as well, unlike clicked on the
        // buttons.
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, id] { notify(id, ControlChanged); });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { notify(id, ListEnter); });
        // Enter in the list belongs to the list, not to the default button.
        list->setProperty("listId", id);
        list->installEventFilter(this);
        return list;
    }
    if (kind == QLatin1String("scrollbar")) {
        auto* bar = new QScrollBar(
            control.hasStyle(QStringLiteral("horizontal")) ? Qt::Horizontal : Qt::Vertical, this);
        // The handler moves the thumb; while dragging only the picture moves.
        bar->setTracking(false);
        // Scroll bars take no focus by default, and without it the keys handled in eventFilter()
        // would not reach this one.
        bar->setFocusPolicy(Qt::TabFocus);
        connect(bar, &QScrollBar::actionTriggered, this,
                [this, id, bar](int action) { scrollAction(id, bar, action); });
        // With tracking off a drag triggers no action until the thumb is let go; the positions on
        // the way arrive through this signal.
        connect(bar, &QScrollBar::sliderMoved, this,
                [this, id](int position) { horizontalScroll(id, SB_SLIDERTRACK, position); });
        bar->setProperty("scrollBarId", id);
        bar->installEventFilter(this);
        return bar;
    }
    if (kind == QLatin1String("valueset")) {
        // At least one row and one column, so a template that gives 0 still yields a grid with a
        // cell.
        const int rows = std::max(1, control.rows);
        const int columns = std::max(1, control.columns);
        auto* set = new QTableWidget(rows, columns, this);
        set->horizontalHeader()->hide();
        set->verticalHeader()->hide();
        set->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        set->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        set->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // The arrow keys move between the items; Tab goes on to the next control.
        set->setTabKeyNavigation(false);
        set->setSelectionMode(QAbstractItemView::SingleSelection);
        set->setShowGrid(control.hasStyle(QStringLiteral("itemborder")));
        set->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        set->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (!control.hasStyle(QStringLiteral("border")))
            set->setFrameShape(QFrame::NoFrame);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // A new table has no items, and item() would return null. Filling every cell here
                // is what lets the value set methods treat null as "outside the grid".
                auto* item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                // These are the same flags that setValueSetItemDisabled() restores when it enables
                // a cell again.
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                set->setItem(r, c, item);
            }
        return set;
    }
    // static, and anything unknown shows as its text.
    auto* label = new QLabel(control.text, this);
    // Without this Qt would guess the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignmentOf(control));
    return label;
}

// Common to run() and openWithoutWaiting(). running_ and endId_ start afresh at each opening,
// while initialize() runs at the first one alone, so a dialog opened twice keeps the contents of
// its controls.
void TemplateDialog::startUp() {
    running_ = true;
    endId_ = 0;
    if (screenCenter_)
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // On a desktop area of 1920 by 1080 at the origin the centre is (959, 539), so a
            // dialog of 400 by 300 is moved to (759, 389).
            const QRect desktop = screen->availableGeometry();
            move(desktop.center() - QPoint(width() / 2, height() / 2));
        }
    if (!initialized_) {
        initialized_ = true;
        initialize();
    }
}

// The function object is created at the first call, so a runner can be set at any time, even
// before main(). While it is empty, run() uses the real modal loop.
TemplateDialog::ModalRunner& TemplateDialog::modalRunner() {
    static ModalRunner installed;
    return installed;
}

void TemplateDialog::setModalRunner(ModalRunner runner) {
    modalRunner() = std::move(runner);
}

int TemplateDialog::run() {
    startUp();
    // A copy is called, so the runner may install another one while it is still running.
    if (const ModalRunner runner = modalRunner()) {
        const int id = runner(*this);
        // If the runner has already ended the dialog, the id it returns is dropped and the first
        // one stands.
        if (running_)
            endDialog(id);
    } else {
        exec();
    }
    // exec() also returns when the dialog is merely hidden. That does not pass through
    // endDialog(), so the flag is cleared here and endId_ stays 0.
    running_ = false;
    return endId_;
}

void TemplateDialog::openWithoutWaiting() {
    startUp();
    show();
}

// The id and the flag are set before done(), which emits finished() and lets exec() return, so
// whoever reacts to that, or to ended(), already sees the final state.
void TemplateDialog::endDialog(int id) {
    for (auto& [timerId, timer] : timers_)
        timer->stop();
    endId_ = id;
    running_ = false;
    done(id);
    ended(id);
    // Deletion waits for the event loop, so the handler that called endDialog() can still return
    // through this object.
    if (destroyWhenEnded_)
        deleteLater();
}

void TemplateDialog::startDialogTimer(int id, int milliseconds) {
    // Each id has one timer, made and connected once. Starting the same id again restarts it with
    // the new interval and does not add a second timeout.
    std::unique_ptr<QTimer>& timer = timers_[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        // "this->" is needed because the local variable timer hides the method of that name.
        connect(timer.get(), &QTimer::timeout, this, [this, id] { this->timer(id); });
    }
    // A negative interval is raised to 0, which makes the timer fire whenever the event loop has
    // nothing else waiting.
    timer->start(std::max(0, milliseconds));
}

void TemplateDialog::stopDialogTimer(int id) {
    // find() is used because [] would add an empty entry for an unknown id, and endDialog() calls
    // stop() on every entry without a null check.
    const auto found = timers_.find(id);
    if (found != timers_.end())
        found->second->stop();
}

void TemplateDialog::timer(int) {}

void TemplateDialog::ended(int) {}

void TemplateDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (titleBar_)
        return;
    // The dialog border that a box without a frame would otherwise lack.
    QPainter painter(this);
    painter.setPen(QPen(Palette::color(CLR_DARKGRAY, Palette::schemeOf(palette())), 2));
    // The pen is 2 pixels wide and centred on the line, so the rectangle is moved in by one to
    // keep the whole stroke visible: in a dialog 100 pixels wide it covers columns 0 and 1 and
    // columns 98 and 99.
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void TemplateDialog::control(int, int) {}

void TemplateDialog::command(int id) {
    if (id == DID_OK || id == DID_CANCEL)
        endDialog(id);
}

void TemplateDialog::horizontalScroll(int, int, int) {}

// Esc and the close box take the same way as a Cancel button. A derived class whose command() does
// not end the dialog for DID_CANCEL thereby keeps it open.
void TemplateDialog::reject() {
    command(DID_CANCEL);
}

bool TemplateDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (auto* bar = qobject_cast<QScrollBar*>(watched)) {
            if (const std::optional<QAbstractSlider::SliderAction> action = scrollKeyAction(key)) {
                bar->triggerAction(*action);
                // Returning true keeps the key from the bar, whose own handling would otherwise
                // move it a second time.
                return true;
            }
        }
        const QVariant listId = watched->property("listId");
        // Validity is tested instead of the number, so a list with id 0 works too. Returning true
        // stops Enter before the dialog can press its default button.
        if (listId.isValid() && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            notify(listId.toInt(), ListEnter);
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        const QVariant id = watched->property("controlId");
        // The event is passed on afterwards, so the field still takes the focus in the usual way;
        // control() simply hears of it first.
        if (id.isValid())
            notify(id.toInt(), ControlChanged);
    }
    return QDialog::eventFilter(watched, event);
}

void TemplateDialog::notify(int id, int notificationCode) {
    control(id, notificationCode);
}

// Qt emits actionTriggered after moving the slider position but before changing the value, and
// then takes over whatever position it finds. With value 10 and a step of 1, the handler gets
// SB_LINERIGHT and 11, while the bar stays at 10 unless the handler calls setScrollPosition().
void TemplateDialog::scrollAction(int id, QScrollBar* bar, int action) {
    int scrollCommand = 0;
    switch (action) {
    case QAbstractSlider::SliderToMinimum:
    case QAbstractSlider::SliderToMaximum:
        scrollCommand = SB_SLIDERPOSITION;
        break;
    case QAbstractSlider::SliderSingleStepSub:
        scrollCommand = SB_LINELEFT;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        scrollCommand = SB_LINERIGHT;
        break;
    case QAbstractSlider::SliderPageStepSub:
        scrollCommand = SB_PAGELEFT;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        scrollCommand = SB_PAGERIGHT;
        break;
    case QAbstractSlider::SliderMove:
        // With tracking off this arrives when the thumb is let go.
        scrollCommand = bar->isSliderDown() ? SB_SLIDERTRACK : SB_SLIDERPOSITION;
        break;
    default:
        return;
    }
    // The proposed position has to be read before the next step overwrites it.
    const int proposed = bar->sliderPosition();
    // The bar does not move by itself; the handler places the thumb.
    bar->setSliderPosition(bar->value());
    // The handler comes last; if the thumb were put back after it, the position the handler had
    // set would be lost.
    horizontalScroll(id, scrollCommand, proposed);
}
