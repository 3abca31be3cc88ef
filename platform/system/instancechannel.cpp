// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/instancechannel.h"

#include "platform/system/instancelock.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace {

const QByteArray Request = "ACTIVATE";
const QByteArray Answer = "OK\n";
// How long a second start waits before it asks again when the backlog is full.
constexpr std::chrono::milliseconds ConnectRetry{20};
// A token is a short opaque text; anything longer is no request of ours.
constexpr qsizetype MaximumLine = 4096;

bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray bytes = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (bytes.isEmpty() || static_cast<std::size_t>(bytes.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

// Only a process of the same user may ask.
bool fromSameUser(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::getuid();
}

// Waits until fd is ready for events or the deadline passed.
bool waitFor(int fd, short events, std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd polled{fd, events, 0};
        const int ready = ::poll(&polled, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return (polled.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

// A file descriptor that closes itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

} // namespace

InstanceChannel::InstanceChannel(const QString& name) : path_(socketPath(name)) {}

InstanceChannel::~InstanceChannel() {
    // The notifiers go before the descriptors they watch.
    watchers_.reset();
    if (listening_ >= 0) {
        ::close(listening_);
        ::unlink(QFile::encodeName(path_).constData());
    }
}

QString InstanceChannel::socketPath(const QString& name) {
    const QString directory = InstanceLock::runtimeDirectory();
    return directory.isEmpty() ? QString()
                               : QDir(directory).filePath(name + QLatin1String(".socket"));
}

bool InstanceChannel::listen(std::function<void(const QString& token)> activate) {
    activate_ = std::move(activate);
    sockaddr_un address;
    if (path_.isEmpty() || listening_ >= 0 || !socketAddress(path_, address))
        return false;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (socket.get() < 0)
        return false;
    // The lock's holder takes over what a copy that died left; the
    // directory is the user's own.
    ::unlink(address.sun_path);
    if (::bind(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;
    ::chmod(address.sun_path, S_IRUSR | S_IWUSR);
    if (::listen(socket.get(), MaximumConnections) != 0) {
        ::unlink(address.sun_path);
        return false;
    }
    listening_ = socket.release();
    watchers_ = std::make_unique<QObject>();
    listener_ = new QSocketNotifier(listening_, QSocketNotifier::Read, watchers_.get());
    QObject::connect(listener_, &QSocketNotifier::activated, watchers_.get(),
                     [this] { acceptConnections(); });
    restTimer_ = new QTimer(watchers_.get());
    restTimer_->setSingleShot(true);
    QObject::connect(restTimer_, &QTimer::timeout, watchers_.get(),
                     [this] { acceptConnections(); });
    return true;
}

void InstanceChannel::acceptConnections() {
    using std::chrono::milliseconds;
    while (connections_ < MaximumConnections && !restTimer_->isActive()) {
        const auto now = std::chrono::steady_clock::now();
        if (now - roundStart_ >= milliseconds(RoundMilliseconds)) {
            roundStart_ = now;
            acceptedThisRound_ = 0;
        }
        if (acceptedThisRound_ >= AcceptsPerRound) {
            // A flood waits in the backlog, where it costs nothing, until
            // the next round.
            const auto left = std::chrono::duration_cast<milliseconds>(
                roundStart_ + milliseconds(RoundMilliseconds) - now);
            rest(static_cast<int>(left.count()) + 1);
            return;
        }
        const int connection =
            ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            // Out of descriptors or memory: the connection stays in the
            // backlog and the socket stays readable, so trying again at
            // once would spin.
            ++acceptFailures_;
            rest(nextRest_);
            nextRest_ = std::min(nextRest_ * 2, int{LongestRestMilliseconds});
            return;
        }
        nextRest_ = FirstRestMilliseconds;
        ++acceptedThisRound_;
        ++accepted_;
        if (!fromSameUser(connection)) {
            ::close(connection);
            continue;
        }
        serve(connection);
    }
    updateListening();
}

void InstanceChannel::rest(int milliseconds) {
    restTimer_->start(milliseconds);
    updateListening();
}

void InstanceChannel::updateListening() {
    listener_->setEnabled(connections_ < MaximumConnections && !restTimer_->isActive());
}

void InstanceChannel::closed() {
    --connections_;
    updateListening();
}

bool InstanceChannel::read(int connection, QByteArray& line) {
    char buffer[512];
    ssize_t got;
    while ((got = ::recv(connection, buffer, sizeof buffer, 0)) > 0) {
        line.append(buffer, got);
        const qsizetype end = line.indexOf('\n');
        if (end < 0) {
            if (line.size() > MaximumLine)
                return true;
            continue;
        }
        const QByteArray request = line.first(end).trimmed();
        if (request == Request || request.startsWith(Request + ' ')) {
            ::send(connection, Answer.constData(), static_cast<std::size_t>(Answer.size()),
                   MSG_NOSIGNAL);
            const QString token = QString::fromUtf8(request.mid(Request.size()).trimmed());
            if (activate_)
                activate_(token);
        }
        return true;
    }
    return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
}

void InstanceChannel::serve(int connection) {
    // A second start sends its line right after connecting: it is mostly
    // there already, and the connection ends without a notifier.
    QByteArray first;
    if (read(connection, first)) {
        ::close(connection);
        return;
    }
    ++connections_;
    // Each connection has its notifier, its line so far and its time limit;
    // they end together, and the descriptor with them.
    auto* notifier = new QSocketNotifier(connection, QSocketNotifier::Read, watchers_.get());
    auto* timer = new QTimer(notifier);
    auto line = std::make_shared<QByteArray>(std::move(first));
    QObject::connect(notifier, &QObject::destroyed, [connection] { ::close(connection); });
    const auto finish = [this, notifier] {
        // The time limit and the line may both end it in one pass.
        if (!notifier->isEnabled())
            return;
        notifier->setEnabled(false);
        notifier->deleteLater();
        closed();
    };
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, notifier, finish);
    timer->start(RequestMilliseconds);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [this, connection, line, finish] {
                         if (read(connection, *line))
                             finish();
                     });
}

bool InstanceChannel::requestActivation(const QString& name, const QString& token,
                                        int timeoutMilliseconds) {
    sockaddr_un address;
    if (!socketAddress(socketPath(name), address))
        return false;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // A full backlog makes a Unix socket refuse with EAGAIN, and there is
    // nothing to wait on for room: ask again a little later.
    std::optional<Descriptor> connected;
    while (!connected) {
        Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        if (socket.get() < 0)
            return false;
        if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
            0) {
            connected.emplace(socket.release());
            break;
        }
        if (errno != EAGAIN && errno != EINTR)
            return false;
        if (std::chrono::steady_clock::now() + ConnectRetry >= deadline)
            return false;
        std::this_thread::sleep_for(ConnectRetry);
    }
    const Descriptor& socket = *connected;

    QByteArray line = Request;
    // Tokens never hold blanks or line breaks; one that does is not passed on.
    const QByteArray bytes = token.toUtf8();
    if (!bytes.isEmpty() && !bytes.contains(' ') && !bytes.contains('\n'))
        line += ' ' + bytes;
    line += '\n';
    for (qsizetype sent = 0; sent < line.size();) {
        const ssize_t wrote = ::send(socket.get(), line.constData() + sent,
                                     static_cast<std::size_t>(line.size() - sent), MSG_NOSIGNAL);
        if (wrote > 0) {
            sent += wrote;
            continue;
        }
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            waitFor(socket.get(), POLLOUT, deadline))
            continue;
        return false;
    }

    QByteArray answer;
    while (!answer.contains('\n') && answer.size() <= MaximumLine) {
        if (!waitFor(socket.get(), POLLIN, deadline))
            return false;
        char buffer[64];
        const ssize_t got = ::recv(socket.get(), buffer, sizeof buffer, 0);
        if (got > 0)
            answer.append(buffer, got);
        else if (got == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return false;
    }
    return answer.startsWith(Answer);
}
