// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/files/languagemodule.h"
#include "platform/window/message.h"

#include <QString>
#include <functional>
#include <vector>

class Window;

// A popup menu built from a menu template, whose items with id 0 and no
// text are separators. The owner is sent WM_INITMENU
// with the menu id and the menu before it shows, and may disable items then.
// Choosing an item posts WM_COMMAND with the item's id to the owner; the
// owner is sent WM_MENUEND with the menu when the menu closes. Tests install a presenter that
// chooses instead of showing the menu.
class PopupMenu {
public:
    static constexpr int StaticItemId = 65535;

    struct Item {
        int id = 0;
        QString text;
        bool isSeparator = false;
        bool isStatic = false;
        bool enabled = true;
    };
    // Returns the id of the chosen item, or 0 for none.
    using Presenter = std::function<int(const PopupMenu&)>;

    explicit PopupMenu(const MenuTemplate& menu);

    void insertStaticText(int position, const QString& text);
    void insertSeparator(int position);
    void setItemEnabled(int id, bool enabled);
    const std::vector<Item>& items() const { return items_; }
    const Item* item(int id) const;
    int menuId() const { return menuId_; }

    // Shows the menu at a point of the anchor window (window coordinates)
    // and returns when it has closed. The choice goes to the owner, or to
    // the anchor when there is none.
    void popup(Window& anchor, int x, int y, Window* owner = nullptr);

    static void setPresenter(Presenter presenter);

private:
    static Presenter& presenter();

    int menuId_ = 0;
    std::vector<Item> items_;
};
