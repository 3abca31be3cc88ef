// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/dialog/dialogids.h"
#include "platform/draw/graphics.h"
#include "platform/files/languagemodule.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QTableWidget;
class QTimer;

// Scroll bar commands passed to horizontalScroll().
inline constexpr int SB_LINELEFT = 1;
inline constexpr int SB_LINERIGHT = 2;
inline constexpr int SB_PAGELEFT = 3;
inline constexpr int SB_PAGERIGHT = 4;
inline constexpr int SB_SLIDERTRACK = 5;
inline constexpr int SB_SLIDERPOSITION = 6;

// A modal dialog built from a template of the language module. Handler
// code reaches the controls by id and receives their notifications:
//   1 (ControlChanged): a combo box's entry text changed (also when a list
//     item is picked), an entry field got the focus, a check box or radio
//     button was clicked, a list box's selection changed;
//   4 (EntryTextChanged): an entry field's text changed;
//   5 (ListEnter): Enter or a double click in a list box.
// Positions and sizes are dialog units of the dialog font: x is a quarter
// of the average character width, y an eighth of the character height,
// with the origin at the lower left.
// Frame styles: "notitle" (no title bar; the dialog draws its own border),
// "screencenter" (centred on the screen when it opens). Static texts take
// "color:N" and "background:N" with colour indexes; any control takes
// "font:size.face" with "bold" and "italic".
class TemplateDialog : public QDialog {
public:
    static constexpr int ControlChanged = 1;
    static constexpr int EntryTextChanged = 4;
    static constexpr int ListEnter = 5;

    static constexpr int NoItem = -1;
    // What an entry field takes when nobody sets a limit.
    static constexpr int DefaultTextLimit = 32;

    struct ValueSetItem {
        int row = 0; // 1-based; 0 when nothing is selected
        int column = 0;
    };

    explicit TemplateDialog(const DialogTemplate& dialogTemplate, QWidget* owner = nullptr);
    ~TemplateDialog() override;

    // Initialises and runs the dialog modally; returns the id it ended with.
    int run();
    // Tests answer modal runs instead of a modal loop: the runner gets the
    // initialised dialog and returns the id to end it with, unless it has
    // ended the dialog itself.
    using ModalRunner = std::function<int(TemplateDialog&)>;
    static void setModalRunner(ModalRunner runner);
    // Initialises and shows the dialog without waiting; endId() tells how
    // it ended once it has (for tests and callers that keep running).
    void openWithoutWaiting();
    bool isRunning() const { return running_; }
    int endId() const { return endId_; }
    // Ends the dialog with that id; its timers stop.
    void endDialog(int id);
    // The dialog destroys itself soon after it has ended.
    void destroyWhenEnded() { destroyWhenEnded_ = true; }

    QWidget* controlWidget(int id) const;
    // The name a screen reader gives a control, where its template has no
    // label that says what it is.
    void setItemAccessibleName(int id, const QString& name);
    // The list of a list box or combo box, or nothing.
    QListWidget* listBox(int id) const;

    void setItemText(int id, const QString& text);
    // At most maxCharacters characters of the control's text.
    QString itemText(int id, int maxCharacters) const;
    void setTextLimit(int id, int limit);
    // Puts the insertion point at position and clears the selection.
    void setCursorPosition(int id, int position);
    // Selects the whole text, so that typing replaces it.
    void selectText(int id);
    void setChecked(int id, bool checked);
    bool isChecked(int id) const;
    void setControlEnabled(int id, bool enabled);
    bool isControlEnabled(int id) const;
    // Suspends repainting of a control while it is rebuilt.
    void setUpdatesOf(int id, bool enabled);

    // List boxes and the lists of combo boxes.
    void insertItemSorted(int id, const QString& text);
    void deleteAllItems(int id);
    // Index of the first item equal to text (case-sensitive, whole item),
    // or NoItem.
    int searchExact(int id, const QString& text) const;
    int itemCount(int id) const;
    QString itemAt(int id, int index) const;
    int selectedItem(int id) const;
    void selectItem(int id, int index);

    void setScrollBar(int id, int position, int minimum, int maximum);
    void setScrollPosition(int id, int position);
    int scrollPosition(int id) const;

    // Value sets; rows and columns count from 1.
    void setValueSetItem(int id, int row, int column, const QString& text);
    void setValueSetItemDisabled(int id, int row, int column, bool disabled);
    bool isValueSetItemDisabled(int id, int row, int column) const;
    void selectValueSetItem(int id, int row, int column);
    ValueSetItem selectedValueSetItem(int id) const;

    // The size of a dialog unit in pixels for the dialog's font.
    double unitWidth() const { return unitWidth_; }
    double unitHeight() const { return unitHeight_; }
    // "~" marks the mnemonic; a literal "&" stays literal.
    static QString mnemonicText(const QString& text);

protected:
    virtual void initialize() {}
    virtual void control(int id, int notificationCode);
    // By default OK and Cancel end the dialog with their id.
    virtual void command(int id);
    virtual void horizontalScroll(int id, int scrollCommand, int position);
    // A timer of the dialog has run out; it starts again until stopped.
    virtual void timer(int id);
    // The dialog has ended with that id.
    virtual void ended(int id);

    void startDialogTimer(int id, int milliseconds);
    void stopDialogTimer(int id);

    void reject() override; // Esc and the close box act as Cancel
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A control whose template gives it colours of its own.
    struct ColoredControl {
        QWidget* widget;
        std::optional<ColorIndex> foreground;
        std::optional<ColorIndex> background;
    };
    static ModalRunner& modalRunner();
    void keepClearOfGroupCaptions(const std::vector<QWidget*>& groupBoxes);
    void nameFields(const DialogTemplate& dialogTemplate, const std::vector<QWidget*>& widgets);
    void build(const DialogTemplate& dialogTemplate);
    QWidget* createControl(const ControlTemplate& control);
    QRect toPixels(const ControlTemplate& control, int dialogHeight) const;
    void startUp();
    void notify(int id, int notificationCode);
    QLineEdit* lineEditOf(int id) const;
    QListWidget* listOf(int id) const;
    QScrollBar* scrollBarOf(int id) const;
    QTableWidget* valueSetOf(int id) const;
    void scrollAction(int id, QScrollBar* bar, int action);
    void applyControlStyles(const ControlTemplate& control, QWidget* widget);
    // In the colours of the desktop's scheme, again after a change of it.
    void applyControlColors();

    std::map<int, QWidget*> controls_; // first control of each id
    std::vector<ColoredControl> coloredControls_;
    double unitWidth_ = 1;
    double unitHeight_ = 1;
    std::map<int, std::unique_ptr<QTimer>> timers_;
    bool titleBar_ = true;
    bool screenCenter_ = false;
    bool destroyWhenEnded_ = false;
    bool initialized_ = false;
    bool running_ = false;
    QButtonGroup* radioGroup_ = nullptr; // the run of radio buttons being built
    int endId_ = 0;
};
