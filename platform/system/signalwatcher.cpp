// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/signalwatcher.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Read end, then write end; -1 while there is no pipe. Shared by the signal handler and the
// watcher.
int signalPipe[2] = {-1, -1};

// Runs inside a signal handler, where few calls are allowed; write is one of them. When the pipe
// is full the byte is lost, which does no harm: the bytes already waiting wake the watcher.
void forwardSignal(int number) {
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
}

} // namespace

bool SignalWatcher::catchSignals() {
    if (signalPipe[0] >= 0)
        return true;
    // Both ends must not block: the handler could otherwise hang on a full pipe, and readSignal()
    // on an empty one.
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        sigaction(number, &action, nullptr);
    return true;
}

SignalWatcher::SignalWatcher(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (!catchSignals())
        return;
    // A signal caught before this point waits in the pipe and is read as
    // soon as the message loop runs.
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalWatcher::readSignal);
}

SignalWatcher::~SignalWatcher() {
    // The default actions come back before the pipe closes, so that the handler cannot write to a
    // closed descriptor.
    for (int number : {SIGTERM, SIGINT, SIGHUP})
        std::signal(number, SIG_DFL);
    if (signalPipe[0] >= 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

void SignalWatcher::readSignal() {
    char buffer[16];
    // Empties the pipe, so several signals that arrived together lead to one call. The signal's
    // number is not looked at.
    while (::read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    if (onSignal_)
        onSignal_();
}
