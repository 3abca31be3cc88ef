// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/framewindow.h"

#include "platform/window/accessibility.h"
#include "platform/window/screenarea.h"
#include "platform/x11/startupnotification.h"
#include "platform/x11/taskbarhint.h"
#include "platform/x11/windowtitle.h"
#include "platform/x11/x11activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>

namespace {

// Room for a window manager's frame round a window that has none yet.
const QSize AssumedFrameExtra(16, 40);

Qt::WindowFlags qtFlags(unsigned frameFlags, bool owned) {
    // A tool window is transient for its owner: window managers keep it
    // above the owner and out of the task bar.
    Qt::WindowFlags flags = (owned ? Qt::Tool : Qt::Window) | Qt::CustomizeWindowHint;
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
    return desktop.y() + desktop.height();
}

int DesktopCoordinates::toQtTop(int y, int height) {
    return desktopHeight() - (y + height);
}

int DesktopCoordinates::toDesktopY(int qtTop, int height) {
    return desktopHeight() - (qtTop + height);
}

FrameWindow::FrameWindow(unsigned frameFlags, QWidget* owner)
    : Window(owner, qtFlags(frameFlags, owner != nullptr)) {
    Accessibility::install();
}

void FrameWindow::setTitle(const QString& title) {
    WindowTitle::set(*this, title);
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
    placement_ = Placement{x, y, 0, 0};
    applyPlacement();
}

void FrameWindow::restoreStoredPosition(int x, int y, int cx, int cy) {
    storedPlace_ = QPoint(x, y);
    if (isMaximized()) {
        // Kept for the moment it is no longer maximised.
        restoredNormal_ = Placement{x, y, cx, cy};
        return;
    }
    if (cx > 0 && cy > 0) {
        restoredNormal_ = Placement{x, y, cx, cy};
        setPosition(x, y, cx, cy);
    } else {
        moveTo(x, y);
    }
}

WindowPosition FrameWindow::normalPosition() const {
    if (!isMaximized())
        return position();
    WindowPosition p;
    if (restoredNormal_ && restoredNormal_->cx > 0 && restoredNormal_->cy > 0) {
        // Never shown in its normal place yet: that place is the restored one.
        p.x = restoredNormal_->x;
        p.y = restoredNormal_->y;
        p.cx = restoredNormal_->cx;
        p.cy = restoredNormal_->cy;
        return p;
    }
    // The frame of the normal state: a maximised one may have another.
    const QRect outer = normalGeometry().marginsAdded(normalMargins_);
    p.x = outer.x();
    p.y = DesktopCoordinates::toDesktopY(outer.y(), outer.height());
    p.cx = outer.width();
    p.cy = outer.height();
    return p;
}

void FrameWindow::noteNormalFrame() {
    if (!isVisible() ||
        windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    normalMargins_ = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                              outer.right() - inner.right(), outer.bottom() - inner.bottom());
    // Once nothing places it any more, where it stands is its normal place.
    // Not before: a window manager that maps a maximised frame may say for
    // a moment that it is not maximised.
    if (!placement_)
        restoredNormal_.reset();
}

std::optional<WindowPosition> FrameWindow::positionToStore() const {
    // A maximised frame keeps its normal place, and says it is maximised.
    WindowPosition p = normalPosition();
    if (isMaximized())
        p.flags |= SWP_MAXIMIZE;
    if (windowSystemPlacesWindows())
        return p;
    // The compositor never tells where a window is; what came from the
    // profile goes back unchanged.
    if (!storedPlace_)
        return std::nullopt;
    p.x = storedPlace_->x();
    p.y = storedPlace_->y();
    return p;
}

void FrameWindow::resizeWithinScreen(int cx, int cy) {
    const QSize extra = frameExtra();
    QSize inner(std::max(1, cx - extra.width()), std::max(1, cy - extra.height()));
    const QRect area = ScreenArea::availableFor(frameGeometry());
    if (!area.isEmpty())
        inner = inner.boundedTo(area.size() - (extra.isEmpty() ? AssumedFrameExtra : extra));
    resize(inner.expandedTo(QSize(1, 1)));
}

void FrameWindow::applyPlacement() {
    if (!placement_)
        return;
    const Placement& p = *placement_;
    const QSize extra = frameExtra();
    placedWithExtra_ = extra;
    const QSize current = frameGeometry().size();
    const QSize outer = p.cx > 0 && p.cy > 0 ? QSize(p.cx, p.cy) : current;
    QRect frame(QPoint(p.x, DesktopCoordinates::toQtTop(p.y, outer.height())), outer);
    frame = ScreenArea::fit(frame, ScreenArea::availableFor(frame));
    placed_ = frame;
    if (frame.size() != current)
        resize(std::max(1, frame.width() - extra.width()),
               std::max(1, frame.height() - extra.height()));
    if (windowSystemPlacesWindows())
        move(frame.topLeft());
}

void FrameWindow::startSettling() {
    // A compositor places the window itself; only an asked size settles.
    if (!windowSystemPlacesWindows() && !placement_)
        return;
    // Settling again while it settles starts its time afresh.
    settleClock_.start();
    framedAt_ = -1;
    if (settlePoll_)
        return;
    reportedFrame_ = frameGeometry();
    // Window managers announce the frame's size without moving the window,
    // so nothing else tells when it has come.
    settlePoll_ = new QTimer(this);
    settlePoll_->setInterval(SettlePollMilliseconds);
    QObject::connect(settlePoll_, &QTimer::timeout, this, [this] { settleStep(true); });
    settlePoll_->start();
}

void FrameWindow::settleStep(bool fromPoll) {
    if (!settlePoll_)
        return;
    // The frame's size arrives some time after the window is shown; once
    // it is there, the placement is redone with it at once. A later change
    // of the frame's size is redone once it has lasted a whole poll in the
    // normal state (a window manager that maximises resizes the frame
    // before it says so), and so is a window that took another size while
    // a place without a size was asked: its lower left corner stays. A
    // window moved meanwhile stays where it was moved.
    const bool resized = placement_ && placement_->cx <= 0 && placement_->cy <= 0 &&
                         frameGeometry().size() != placed_.size();
    const bool framedNow = placedWithExtra_.isEmpty() && !frameExtra().isEmpty();
    const bool amiss =
        placement_ && !isMaximized() && (frameExtra() != placedWithExtra_ || resized);
    if (!amiss) {
        amissPolls_ = 0;
    } else if (framedNow || (fromPoll && ++amissPolls_ >= 2)) {
        amissPolls_ = 0;
        applyPlacement();
    }
    if (framedAt_ < 0 && !frameExtra().isEmpty())
        framedAt_ = settleClock_.elapsed();
    // Only the window manager's first placing, not the user's moves after it.
    const bool placing = firstPlacing_ && (framedAt_ < 0 || settleClock_.elapsed() - framedAt_ <=
                                                                WindowManagerPlacingMilliseconds);
    if (frameGeometry() != reportedFrame_) {
        reportedFrame_ = frameGeometry();
        if (placing)
            placedByWindowManager();
    }
    // Without a window manager no frame comes, and nothing else places it.
    const qint64 now = settleClock_.elapsed();
    if ((framedAt_ >= 0 && now - framedAt_ >= SettleMilliseconds) ||
        (framedAt_ < 0 && now >= FrameWaitMilliseconds))
        endSettling();
}

void FrameWindow::endSettling() {
    settlePoll_->deleteLater();
    settlePoll_ = nullptr;
    firstPlacing_ = false;
    placement_.reset();
    noteNormalFrame();
}

void FrameWindow::showEvent(QShowEvent* event) {
    // Its owner's task-bar entry stands for an owned frame.
    if (parentWidget() && !event->spontaneous())
        TaskbarHint::skipTaskbar(*this);
    Window::showEvent(event);
    // A placement asked for later, when shown again, settles once more.
    if (!everShown_) {
        firstPlacing_ = true;
        startSettling();
    } else if (placement_) {
        startSettling();
    }
    everShown_ = true;
    settleStep();
    noteNormalFrame();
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
    settleStep();
    noteNormalFrame();
    if (placementObserver())
        placementObserver()();
}

void FrameWindow::resizeEvent(QResizeEvent* event) {
    Window::resizeEvent(event);
    settleStep();
    noteNormalFrame();
    if (placementObserver())
        placementObserver()();
}

void FrameWindow::minimizeFrame() {
    setWindowState(windowState() | Qt::WindowMinimized);
}

void FrameWindow::restoreFrame() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (!isVisible())
        show();
}

void FrameWindow::raiseAndActivate() {
    restoreFrame();
    raise();
    activateWindow();
}

WindowPosition FrameWindow::cascadeOnScreen(const WindowPosition& place) {
    const QRect frame(place.x, DesktopCoordinates::toQtTop(place.y, place.cy), place.cx, place.cy);
    const QRect wrapped = ScreenArea::wrap(frame, ScreenArea::availableFor(frame));
    WindowPosition p = place;
    p.x = wrapped.x();
    p.y = DesktopCoordinates::toDesktopY(wrapped.y(), wrapped.height());
    p.cx = wrapped.width();
    p.cy = wrapped.height();
    return p;
}

void FrameWindow::bringToFront(const QString& activationToken) {
    const bool x11 = windowSystemPlacesWindows();
    // The toolkit hands a compositor's token to it with its next activation
    // and then forgets it.
    if (!x11 && !activationToken.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    // On X11 the token is the time of the launch that asked.
    const std::optional<std::uint32_t> time =
        x11 && activationToken.startsWith(QLatin1String("_TIME"))
            ? StartupNotification::launchTime(activationToken.toLatin1())
            : std::nullopt;
    restoreFrame();
    raise();
    if (!time || !X11Activation::request(*this, *time))
        activateWindow();
}

bool FrameWindow::isOnAnyScreen(int x, int y, int cx, int cy) {
    const QRect frame(x, DesktopCoordinates::toQtTop(y, cy), std::max(cx, 1), std::max(cy, 1));
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->geometry().intersects(frame))
            return true;
    return false;
}

std::optional<WindowPosition> FrameWindow::reachable(const std::optional<WindowPosition>& place) {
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
        // A frame that opened maximised takes its restored normal place
        // when it is no longer maximised; the window manager never knew it.
        if ((change->oldState() & Qt::WindowMaximized) && !isMaximized() && restoredNormal_) {
            const Placement normal = *restoredNormal_;
            setPosition(normal.x, normal.y, normal.cx, normal.cy);
            startSettling();
        }
        const bool wasMinimized = change->oldState() & Qt::WindowMinimized;
        const bool isMinimized = windowState() & Qt::WindowMinimized;
        const bool isMaximized = windowState() & Qt::WindowMaximized;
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
