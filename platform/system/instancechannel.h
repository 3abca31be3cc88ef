// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QSocketNotifier;
class QTimer;

// How a second start reaches the copy that runs: a Unix domain socket beside
// the single-instance lock, in the same private directory; only processes
// of the same user are heard. The second copy
// asks the first to come to the front, handing on the activation token its
// launcher gave it (Wayland's XDG_ACTIVATION_TOKEN, or on X11 the time of
// the launch as _TIME<time>), and ends.
//
// A process that floods the socket costs the running copy little: it holds
// at most a few connections at a time, takes new ones at a bounded rate,
// drops a connection that has not sent its line soon, and rests when it
// runs out of descriptors rather than trying again at once.
class InstanceChannel {
public:
    static constexpr int MaximumConnections = 8;
    // A request comes at once; a connection without one is dropped then.
    static constexpr int RequestMilliseconds = 2000;
    // At most this many new connections a round.
    static constexpr int AcceptsPerRound = 8;
    static constexpr int RoundMilliseconds = 100;
    // The rest after the system had no descriptor for a connection, twice
    // as long each time it still has none.
    static constexpr int FirstRestMilliseconds = 50;
    static constexpr int LongestRestMilliseconds = 1600;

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

    // The connections held now, those taken since listen(), and the times
    // taking one failed for want of descriptors or memory.
    int connectionCount() const { return connections_; }
    int acceptedCount() const { return accepted_; }
    int acceptFailures() const { return acceptFailures_; }

private:
    void acceptConnections();
    void serve(int connection);
    // Reads what the connection has sent; true once it is done with.
    bool read(int connection, QByteArray& line);
    void closed();
    void rest(int milliseconds);
    void updateListening();

    QString path_;
    int listening_ = -1;
    // Parent of the notifiers of the socket and of its connections.
    std::unique_ptr<QObject> watchers_;
    QSocketNotifier* listener_ = nullptr;
    QTimer* restTimer_ = nullptr;
    std::function<void(const QString&)> activate_;
    int connections_ = 0;
    int accepted_ = 0;
    int acceptFailures_ = 0;
    int nextRest_ = FirstRestMilliseconds;
    int acceptedThisRound_ = 0;
    std::chrono::steady_clock::time_point roundStart_{};
};
