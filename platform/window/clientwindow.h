// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/window.h"

#include <QString>
#include <functional>
#include <vector>

class PresentationSpace;

// A child window whose paint fills the window with its background colour
// and then calls draw().
class ClientWindow : public Window {
public:
    // A tooltip for the pointer resting at a point: its text (lines
    // separated by '\n') and the area, in window coordinates, in which it
    // stays. An empty text shows none.
    struct ToolTip {
        QString text;
        Rect area;
    };

    explicit ClientWindow(QWidget* parent = nullptr);

    ColorIndex backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(ColorIndex color);

    // Marks a part of the window (window coordinates) for repainting.
    void invalidateRect(const Rect& rect);
    void invalidateAll();
    // Tests watch what a window asks to repaint.
    void setInvalidationObserver(std::function<void(const Rect&)> observer);

    // Draws the whole window into a presentation space, as a paint would.
    void paintInto(PresentationSpace& space);

    virtual ToolTip toolTipAt(const Point& point) const;

    // What a screen reader finds inside the window: one item for each
    // band or row, with its area in window coordinates.
    struct AccessibleItem {
        QString name;
        QString description;
        Rect area;
    };
    enum class AccessibleKind { Plain, Chart, List };
    virtual AccessibleKind accessibleKind() const { return AccessibleKind::Plain; }
    virtual std::vector<AccessibleItem> accessibleItems() const { return {}; }
    // Tells screen readers that the items or their texts have changed.
    void accessibleItemsChanged();

protected:
    virtual void draw(PresentationSpace& space);
    // A window that shows the page's look (black and white) keeps its
    // light colours on a dark desktop too.
    virtual bool keepsPageColors() const { return false; }
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    ColorIndex backgroundColor_ = CLR_PALEGRAY;
    std::function<void(const Rect&)> invalidationObserver_;
};
