#pragma once

#include "platform/window.h"

#include <functional>

class PresentationSpace;

// A child window whose paint fills the window with its background colour
// and then calls draw().
class ClientWindow : public Window {
public:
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

protected:
    virtual void draw(PresentationSpace& space);
    void paintEvent(QPaintEvent* event) override;

private:
    ColorIndex backgroundColor_ = CLR_PALEGRAY;
    std::function<void(const Rect&)> invalidationObserver_;
};
