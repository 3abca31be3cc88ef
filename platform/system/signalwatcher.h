// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGINT and SIGHUP into a call on the GUI thread, so that
// the program can close the way it closes from its window.
class SignalWatcher : public QObject {
public:
    explicit SignalWatcher(std::function<void()> onSignal, QObject* parent = nullptr);

    // Catches the signals from now on, before the toolkit exists; what
    // arrives is handed on once a watcher is made. False when it cannot.
    static bool catchSignals();
    ~SignalWatcher() override;

private:
    void readSignal();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};
