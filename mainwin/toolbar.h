#pragma once

#include "mainwin/toolbarlayout.h"

#include <QWidget>
#include <functional>
#include <map>
#include <vector>

class QAbstractButton;

// The pale grey strip at the top of the main window with its bitmap push
// buttons. A click hands the button's command to the owner; the buttons
// never take the keyboard focus.
class Toolbar : public QWidget {
public:
    Toolbar(std::vector<ToolbarButton> buttons, std::function<void(int command)> onCommand,
            QWidget* parent = nullptr);

    const std::vector<ToolbarButton>& buttons() const { return buttons_; }
    QAbstractButton* button(int command) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();

    std::vector<ToolbarButton> buttons_;
    std::map<int, QAbstractButton*> widgets_;
};
