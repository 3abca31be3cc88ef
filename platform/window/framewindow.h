// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/window/window.h"
#include "platform/window/windowposition.h"

#include <QElapsedTimer>
#include <QMargins>
#include <QRect>
#include <functional>
#include <optional>

class QTimer;

// Frame creation flags of a top-level window.
enum FrameFlag : unsigned {
    FCF_TITLEBAR = 0x0001,
    FCF_SYSMENU = 0x0002,
    FCF_SIZEBORDER = 0x0008,
    FCF_MINBUTTON = 0x0010,
    FCF_MAXBUTTON = 0x0020,
    FCF_BORDER = 0x0200,
    FCF_TASKLIST = 0x0800,
};

// A top-level frame window. Positions are desktop coordinates with the
// origin at the lower left of the screen and y up; the conversion to Qt's
// screen coordinates happens here and nowhere else. Every placement ends on
// the screen's available area, title bar included.
class FrameWindow : public Window {
public:
    // A frame with an owner stays above it, has no task-bar entry of its own
    // and goes with it when it is minimised.
    explicit FrameWindow(unsigned frameFlags, QWidget* owner = nullptr);

    void setTitle(const QString& title);
    QString title() const;

    // The frame's position and size, outer frame included.
    WindowPosition position() const;
    // Moves and sizes the frame. Ignored where the window system does not
    // let programs place windows.
    void setPosition(int x, int y, int cx, int cy);
    void moveTo(int x, int y);
    // The same for a place read from the profile (cx 0: keep the size).
    // Where the window system places windows itself, this place is what
    // positionToStore reports, since the real one is never known there.
    void restoreStoredPosition(int x, int y, int cx, int cy);
    // What the profile may keep of this frame: its position; where the
    // window system places windows, the restored place with the current
    // size, or nothing when no place was restored.
    std::optional<WindowPosition> positionToStore() const;
    // A size for a frame the window manager places: at most the screen's.
    void resizeWithinScreen(int cx, int cy);

    // The one window that fills the frame and follows its size.
    void setClient(QWidget* client);

    void minimizeFrame();
    void restoreFrame();
    void raiseAndActivate();
    // For a request from outside the program (a second start): restores,
    // raises and activates the frame; on Wayland the launcher's activation
    // token lets the compositor allow it.
    void bringToFront(const QString& activationToken);

    // The default place of one of a row of windows (index from 1) moved
    // onto the screen; places that run past an edge start again from the
    // opposite one, so that the windows never pile up in one spot.
    static WindowPosition cascadeOnScreen(const WindowPosition& place);
    // Whether any part of the rectangle lies on a screen.
    static bool isOnAnyScreen(int x, int y, int cx, int cy);
    // A stored place, when a window put there can be reached: not at
    // negative coordinates and partly on a screen. A place from a larger
    // screen would hide the window where nobody can reach it.
    static std::optional<WindowPosition> reachable(const std::optional<WindowPosition>& place);
    static bool windowSystemPlacesWindows();
    // Called whenever any frame moves or changes its size.
    static void setPlacementObserver(std::function<void()> observer);

protected:
    // While the window manager is still placing the frame after it was
    // first shown (until a second after its frame has come): the frame's
    // place or size has changed.
    virtual void placedByWindowManager() {}

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A placement asked for before the window manager had put its frame
    // round the window: applied again once the frame's size is known, so
    // that the outer frame, not the inside, gets the asked size.
    struct Placement {
        int x = 0;
        int y = 0;
        int cx = 0; // 0: keep the size
        int cy = 0;
    };
    // After the window manager has put its frame round the window, how long
    // its placing may still move it; and how long to wait for that frame.
    static constexpr int SettleMilliseconds = 3000;
    static constexpr int FrameWaitMilliseconds = 15000;
    static constexpr int SettlePollMilliseconds = 100;
    // How long after its frame has come the window manager may still be
    // placing a frame that was shown for the first time.
    static constexpr int WindowManagerPlacingMilliseconds = 1000;

    QSize frameExtra() const;
    // The place and size of the frame when it is not maximised.
    WindowPosition normalPosition() const;
    // While the frame is in its normal state, what its frame takes.
    void noteNormalFrame();
    void applyPlacement();
    void startSettling();
    void settleStep(bool fromPoll = false);
    void endSettling();

    std::optional<Placement> placement_;
    std::optional<QPoint> storedPlace_;
    QSize placedWithExtra_;
    QRect placed_; // the outer frame the placement asked for
    // The normal place a frame was restored to, until it has settled there
    // (one that opened maximised, until it is no longer maximised); and
    // what its frame takes in the normal state.
    std::optional<Placement> restoredNormal_;
    QMargins normalMargins_;
    // The time of settling: from the first show until the window manager's
    // frame has been there for SettleMilliseconds.
    QTimer* settlePoll_ = nullptr;
    QElapsedTimer settleClock_;
    qint64 framedAt_ = -1;
    QRect reportedFrame_;
    int amissPolls_ = 0;
    bool everShown_ = false;
    bool firstPlacing_ = false;
};

// Conversions between desktop coordinates (y up) and Qt's global
// coordinates (y down), against the virtual desktop.
class DesktopCoordinates {
public:
    static int desktopHeight();
    static int toQtTop(int y, int height);
    static int toDesktopY(int qtTop, int height);
};
