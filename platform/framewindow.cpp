/*
 * Gives a top-level Qt window positions measured on a desktop whose y counts upward from the
 * bottom, where a place means the lower left corner and the size including the frame. A requested
 * placement is remembered and applied at once, then applied again from show, move and resize
 * events while the frame's size is still arriving. A timer started by the show ends that period
 * and forgets the placement. Changes of state and activation go out as messages, and one observer
 * shared by all frame windows hears of moves and resizes.
 */
#include "platform/framewindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {

Qt::WindowFlags qtFlags(unsigned frameFlags) {
    // CustomizeWindowHint turns off Qt's default decorations, so the frame gets just those added
    // below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (frameFlags & FCF_TITLEBAR)
        flags |= Qt::WindowTitleHint;
    if (frameFlags & FCF_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (frameFlags & FCF_MINBUTTON)
        flags |= Qt::WindowMinimizeButtonHint;
    if (frameFlags & FCF_MAXBUTTON)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

} // namespace

int DesktopCoordinates::desktopHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    const QRect desktop = screen->virtualGeometry();
    // The virtual desktop spans all screens and need not start at 0, so its top is added to reach
    // the bottom edge.
    return desktop.y() + desktop.height();
}

int DesktopCoordinates::toQtTop(int y, int height) {
    // On a desktop 1080 high, y 100 and height 300 give the Qt top 680; toDesktopY turns 680 and
    // 300 back into 100.
    return desktopHeight() - (y + height);
}

int DesktopCoordinates::toDesktopY(int qtTop, int height) {
    return desktopHeight() - (qtTop + height);
}

FrameWindow::FrameWindow(unsigned frameFlags, QWidget* parent)
    : Window(parent, qtFlags(frameFlags)) {}

void FrameWindow::setTitle(const QString& title) {
    setWindowTitle(title);
}

QString FrameWindow::title() const {
    return windowTitle();
}

void FrameWindow::setClient(QWidget* client) {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    if (!layout) {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    while (QLayoutItem* old = layout->takeAt(0))
        delete old; // the window itself stays with its owner
    layout->addWidget(client);
}

void FrameWindow::setIconFiles(const QStringList& files) {
    QIcon icon;
    for (const QString& file : files)
        icon.addFile(file);
    setWindowIcon(icon);
}

QSize FrameWindow::frameExtra() const {
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QSize(outer.width() - inner.width(), outer.height() - inner.height());
}

WindowPosition FrameWindow::position() const {
    const QRect outer = frameGeometry();
    WindowPosition p;
    p.x = outer.x();
    p.y = DesktopCoordinates::toDesktopY(outer.y(), outer.height());
    p.cx = outer.width();
    p.cy = outer.height();
    return p;
}

void FrameWindow::setPosition(int x, int y, int cx, int cy) {
    placement_ = Placement{x, y, cx, cy};
    applyPlacement();
}

void FrameWindow::moveTo(int x, int y) {
    // A size of zero tells applyPlacement to keep the present size.
    placement_ = Placement{x, y, 0, 0};
    applyPlacement();
}

void FrameWindow::applyPlacement() {
    if (!placement_)
        return;
    const Placement& p = *placement_;
    const QSize extra = frameExtra();
    // Recorded before the resize and move, whose events lead back to settlePlacement; with the
    // same frame size it stops there and does not recurse.
    placedWithExtra_ = extra;
    int outerHeight = frameGeometry().height();
    if (p.cx > 0 && p.cy > 0) {
        // The request includes the frame but resize takes the inside: with a frame adding 2 by 30,
        // 400 by 300 becomes 398 by 270.
        resize(std::max(1, p.cx - extra.width()), std::max(1, p.cy - extra.height()));
        // The requested height is used for the move, as frameGeometry may not show the new size
        // yet.
        outerHeight = p.cy;
    }
    // Wayland does not let a client choose its place, so there just the size is applied.
    if (windowSystemPlacesWindows())
        move(p.x, DesktopCoordinates::toQtTop(p.y, outerHeight));
}

void FrameWindow::settlePlacement() {
    // The frame's size arrives some time after the window is shown; once
    // it is there, the placement is redone with it.
    if (placement_ && settling_ && frameExtra() != placedWithExtra_)
        applyPlacement();
}

void FrameWindow::showEvent(QShowEvent* event) {
    Window::showEvent(event);
    // A second show during the period starts no second timer.
    if (placement_ && !settling_) {
        settling_ = true;
        QTimer::singleShot(SettleMilliseconds, this, [this] {
            settling_ = false;
            // From now on a change of the frame no longer pulls back a window that the user has
            // moved.
            placement_.reset();
        });
    }
    settlePlacement();
}

namespace {
std::function<void()>& placementObserver() {
    static std::function<void()> observer;
    return observer;
}
} // namespace

void FrameWindow::setPlacementObserver(std::function<void()> observer) {
    placementObserver() = std::move(observer);
}

void FrameWindow::moveEvent(QMoveEvent* event) {
    Window::moveEvent(event);
    settlePlacement();
    if (placementObserver())
        placementObserver()();
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    Window::resizeEvent(event);
    settlePlacement();
    if (placementObserver())
        placementObserver()();
}

void FrameWindow::minimizeFrame() {
    // The other state bits stay, so a maximized window is maximized again when restored.
    setWindowState(windowState() | Qt::WindowMinimized);
}

void FrameWindow::restoreFrame() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible())
        show();
}

void FrameWindow::raiseAndActivate() {
    // Comes first, because a minimized or hidden window cannot be brought to the front.
    restoreFrame();
    raise();
    activateWindow();
}

bool FrameWindow::isOnAnyScreen(int x, int y, int cx, int cy) {
    // An empty rectangle intersects nothing, so a place without a size is tested with one pixel.
    const QRect frame(x, DesktopCoordinates::toQtTop(y, cy), std::max(cx, 1), std::max(cy, 1));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(frame))
            return true;
    return false;
}

std::optional<WindowPosition> FrameWindow::reachable(const std::optional<WindowPosition>& place) {
    // Any overlap with a screen is enough, but a negative coordinate is refused even where a
    // screen reaches there.
    if (!place || place->x < 0 || place->y < 0 ||
        !isOnAnyScreen(place->x, place->y, place->cx, place->cy))
        return std::nullopt;
    return place;
}

bool FrameWindow::windowSystemPlacesWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void FrameWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
        const bool isMinimized = windowState() & Qt::WindowMinimized;
        const bool isMaximized = windowState() & Qt::WindowMaximized;
        // Minimizing is tested before maximizing, since both bits may be set. A maximized window
        // that comes back from being minimized therefore reports a restore, not a maximize.
        if (isMinimized && !wasMinimized)
            send(WM_MINMAXFRAME, SWP_MINIMIZE);
        else if (!isMinimized && wasMinimized)
            send(WM_MINMAXFRAME, SWP_RESTORE);
        else if (isMaximized)
            send(WM_MINMAXFRAME, SWP_MAXIMIZE);
    } else if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        send(WM_ACTIVATE, 1);
    }
    Window::changeEvent(event);
}
