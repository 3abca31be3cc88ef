// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/popupmenu.h"

#include "platform/window/window.h"

#include <QAction>
#include <QMenu>

// Keeps a list of menu items built from a template and runs it as a modal menu. The list can still
// be changed while the owner handles WM_INITMENU, because the Qt menu is built from it only after
// that send returns. Presenter and Qt menu both yield just an id, and one lookup at the end
// decides whether it is posted as WM_COMMAND.
PopupMenu::PopupMenu(const MenuTemplate& menu) : menuId_(menu.id) {
    for (const MenuItemTemplate& item : menu.items) {
        if (item.id == 0 && item.text.isEmpty())
            items_.push_back(Item{StaticItemId, QString(), true, true, true});
        else
            items_.push_back(Item{item.id, item.text, false, false, true});
    }
}

void PopupMenu::insertStaticText(int position, const QString& text) {
    // A negative position inserts at the front and one past the end appends.
    position = std::clamp(position, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + position, Item{StaticItemId, text, false, true, true});
}

void PopupMenu::insertSeparator(int position) {
    position = std::clamp(position, 0, static_cast<int>(items_.size()));
    items_.insert(items_.begin() + position, Item{StaticItemId, QString(), true, true, true});
}

void PopupMenu::setItemEnabled(int id, bool enabled) {
    for (Item& item : items_)
        if (item.id == id && !item.isStatic)
            item.enabled = enabled;
}

// Static entries are skipped, so StaticItemId finds nothing although separators and static texts
// carry it.
const PopupMenu::Item* PopupMenu::item(int id) const {
    for (const Item& i : items_)
        if (i.id == id && !i.isStatic)
            return &i;
    return nullptr;
}

PopupMenu::Presenter& PopupMenu::presenter() {
    // Empty until setPresenter fills it; while it is empty, popup shows the real menu.
    static Presenter installed;
    return installed;
}

void PopupMenu::setPresenter(Presenter p) {
    presenter() = std::move(p);
}

void PopupMenu::popup(Window& anchor, int x, int y, Window* ownerWindow) {
    Window& owner = ownerWindow ? *ownerWindow : anchor;
    owner.send(WM_INITMENU, menuId_, reinterpret_cast<MessageParam>(this));
    int chosen = 0;
    if (presenter()) {
        chosen = presenter()(*this);
    } else {
        QMenu menu(&anchor);
        for (const Item& item : items_) {
            if (item.isSeparator) {
                menu.addSeparator();
                continue;
            }
            QString text = item.text;
            // Literal ampersands are doubled before ~ becomes Qt's mnemonic mark: "Cut & ~Paste"
            // turns into "Cut && &Paste". In the other order the new mark would be doubled too and
            // show as text.
            text.replace(u'&', QLatin1String("&&"));
            text.replace(u'~', u'&');
            QAction* action = menu.addAction(text);
            action->setData(item.id);
            action->setEnabled(item.enabled && !item.isStatic);
            if (item.isStatic) {
                QFont bold = action->font();
                bold.setBold(true);
                action->setFont(bold);
            }
        }
        const QPoint at = anchor.mapToGlobal(anchor.toWidgetPoint(Point{x, y}));
        if (QAction* action = menu.exec(at))
            chosen = action->data().toInt();
    }
    const Item* picked = item(chosen);
    // A presenter can return the id of a disabled item, so that is checked here. The command is
    // queued, so the WM_MENUEND sent below reaches the owner first.
    if (picked && picked->enabled)
        owner.post(WM_COMMAND, chosen, CMDSRC_MENU);
    owner.send(WM_MENUEND, menuId_, reinterpret_cast<MessageParam>(this));
}
