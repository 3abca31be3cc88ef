// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;

// How a second start reaches the copy that runs: a Unix domain socket beside
// the single-instance lock, in the same private directory; only processes
// of the same user are heard. The second copy
// asks the first to come to the front, handing on the activation token its
// launcher gave it (Wayland's XDG_ACTIVATION_TOKEN, or on X11 the time of
// the launch as _TIME<time>), and ends.
class InstanceChannel {
public:
    // The same name as the lock's ("QVMK-CyclarinSem" gives
    // QVMK-CyclarinSem.socket).
    explicit InstanceChannel(const QString& name);
    ~InstanceChannel();
    InstanceChannel(const InstanceChannel&) = delete;
    InstanceChannel& operator=(const InstanceChannel&) = delete;

    // The running copy: from now on each request calls activate with the
    // token it carries, empty for none. Only the lock's holder may call it:
    // a socket left by a copy that died is taken over.
    bool listen(std::function<void(const QString& token)> activate);
    // The second copy: true when the running copy took the request within
    // the time.
    static bool requestActivation(const QString& name, const QString& token,
                                  int timeoutMilliseconds = 2000);

    // Empty when the user has no private directory for it.
    static QString socketPath(const QString& name);

private:
    void acceptConnections();
    void serve(int connection);

    QString path_;
    int listening_ = -1;
    // Parent of the notifiers of the socket and of its connections.
    std::unique_ptr<QObject> watchers_;
    std::function<void(const QString&)> activate_;
};
