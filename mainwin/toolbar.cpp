/*
 * Turns a list of button records into push buttons and lays them out on a painted strip. The
 * constructor creates the widgets, files them by command and places them; each later resize places
 * them again, because their positions hang on the strip's lower edge. A click goes straight to the
 * owner's callback with the command.
 */
#include "mainwin/toolbar.h"

#include "platform/palette.h"
#include "resources/resources.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

Toolbar::Toolbar(std::vector<ToolbarButton> buttons, std::function<void(int command)> onCommand,
                 QWidget* parent)
    : QWidget(parent), buttons_(std::move(buttons)) {
    setFixedHeight(ToolbarLayout::StripHeight);
    for (const ToolbarButton& record : buttons_) {
        // The strip is the Qt parent and deletes the buttons; widgets_ only points to them.
        auto* widget = new QPushButton(this);
        const QPixmap bitmap(Resources::bitmap(record.bitmapId));
        widget->setIcon(QIcon(bitmap));
        widget->setIconSize(bitmap.size());
        widget->setFocusPolicy(Qt::NoFocus);
        widget->setFixedSize(record.cx, record.cy);
        const int command = record.command;
        connect(widget, &QPushButton::clicked, this, [onCommand, command] { onCommand(command); });
        // Commands must differ between records: a repeated one would take over the entry, and the
        // earlier widget would never be placed.
        widgets_[command] = widget;
    }
    placeButtons();
}

QAbstractButton* Toolbar::button(int command) const {
    const auto found = widgets_.find(command);
    return found == widgets_.end() ? nullptr : found->second;
}

// Qt counts y downward, so a button at y 3 and 40 high in a strip of 46 gets top 46 - 3 - 40 = 3.
void Toolbar::placeButtons() {
    // Positions are from the strip's lower left corner, y up.
    for (const ToolbarButton& record : buttons_)
        if (QAbstractButton* widget = button(record.command))
            widget->move(record.x, height() - record.y - record.cy);
}

void Toolbar::resizeEvent(QResizeEvent*) {
    placeButtons();
}

void Toolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, Palette::color(CLR_PALEGRAY));
    // A one-unit depressed border: dark at the top and left, white below.
    painter.setPen(Palette::color(CLR_DARKGRAY));
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    // Drawn after the dark lines, so the corners both share, lower left and upper right, end up
    // white.
    painter.setPen(Palette::color(CLR_WHITE));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}
