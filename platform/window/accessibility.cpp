// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/accessibility.h"

#include "platform/window/clientwindow.h"
#include "platform/window/framewindow.h"
#include "platform/window/statusline.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMessageBox>
#include <QPointer>
#include <map>

namespace {

// One item of a client window. It reads the window's items each time it
// is asked, so a screen reader always hears the current day's values.
class ItemInterface : public QAccessibleInterface {
public:
    ItemInterface(ClientWindow* window, int index) : window_(window), index_(index) {}

    // The window's items can become fewer while a screen reader still holds this object: with 3
    // items left, index 4 is no longer valid. The other methods check this before they use the
    // index.
    bool isValid() const override {
        return window_ && index_ < static_cast<int>(window_->accessibleItems().size());
    }
    // An item has no QObject of its own, so it is known to Qt by the id that
    // ClientInterface::child() registers.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return window_ ? QAccessible::queryAccessibleInterface(window_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return QString();
        const ClientWindow::AccessibleItem item = window_->accessibleItems()[index_];
        if (kind == QAccessible::Name)
            return item.name;
        if (kind == QAccessible::Description)
            return item.description;
        return QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid())
            return QRect();
        // Accessibility wants screen coordinates: the area is first turned into widget
        // coordinates, then its corner is mapped to the screen. The size stays as it is.
        const QRect area = window_->toWidgetRect(window_->accessibleItems()[index_].area);
        return QRect(window_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override {
        return window_ && window_->accessibleKind() == ClientWindow::AccessibleKind::List
                   ? QAccessible::ListItem
                   : QAccessible::Graphic;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Follows the window alone; an item has no visibility of its own.
        state.invisible = !window_ || !window_->isVisible();
        return state;
    }

private:
    // Becomes null when the window is destroyed, which an interface still in use must survive.
    QPointer<ClientWindow> window_;
    int index_;
};

// A client window with its items as children.
class ClientInterface : public QAccessibleWidget {
public:
    explicit ClientInterface(ClientWindow* window)
        : QAccessibleWidget(window, roleOf(window->accessibleKind())) {}
    // Qt's registry owns the registered items, and deleting them by id removes both the object and
    // its entry.
    ~ClientInterface() override {
        for (const auto& [index, id] : items_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override {
        return static_cast<int>(client()->accessibleItems().size()) +
               QAccessibleWidget::childCount();
    }
    // Items come first, then the child widgets: with 5 items, index 6 is widget child 1.
    // childCount() and indexOfChild() must keep to the same order.
    QAccessibleInterface* child(int index) const override {
        const int items = static_cast<int>(client()->accessibleItems().size());
        if (index < 0)
            return nullptr;
        if (index >= items)
            return QAccessibleWidget::child(index - items);
        // Each index is registered once and gives the same object afterwards, so that a screen
        // reader can recognise an item it has met before. Entries stay when the list shrinks and
        // then report themselves invalid.
        const auto found = items_.find(index);
        if (found != items_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* item = new ItemInterface(client(), index);
        items_[index] = QAccessible::registerAccessibleInterface(item);
        return item;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only items already handed out by child() are in the map. Whatever is not found there is
        // looked up among the widgets and moved past the items, so widget child 1 after 5 items
        // gives 6.
        for (const auto& [index, id] : items_)
            if (QAccessible::accessibleInterface(id) == child)
                return index;
        const int widget = QAccessibleWidget::indexOfChild(child);
        return widget < 0 ? -1 : widget + static_cast<int>(client()->accessibleItems().size());
    }

private:
    static QAccessible::Role roleOf(ClientWindow::AccessibleKind kind) {
        switch (kind) {
        case ClientWindow::AccessibleKind::Chart:
            return QAccessible::Chart;
        case ClientWindow::AccessibleKind::List:
            return QAccessible::List;
        default:
            return QAccessible::Client;
        }
    }
    // The cast holds because the constructor accepts nothing but a ClientWindow.
    ClientWindow* client() const { return static_cast<ClientWindow*>(widget()); }

    // Item index to registered id; mutable because child() is const yet fills it on demand.
    mutable std::map<int, QAccessible::Id> items_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
    // The type check makes the cast to QWidget below valid. A null result leaves the object to
    // Qt's other factories.
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (auto* client = dynamic_cast<ClientWindow*>(widget))
        return new ClientInterface(client);
    // A frame embedded in another widget is not a window of its own and falls through to the later
    // tests.
    if (dynamic_cast<FrameWindow*>(widget) && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (dynamic_cast<StatusLine*>(widget))
        return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (qobject_cast<QMessageBox*>(widget))
        return new QAccessibleWidget(widget, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

void Accessibility::install() {
    // The initialiser of a static local runs once, so calling install() again adds no second
    // factory.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}
