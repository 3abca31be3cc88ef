// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system/instancechannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const QString Name = QStringLiteral("ChannelTest");

// Each test gets its own private runtime directory, as a user session has.
class InstanceChannelTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved_); }

    // The second copy asks from its own thread while this one runs the
    // first copy's event loop.
    static bool askWhileServing(const QString& token) {
        std::atomic<int> answer{-1};
        std::thread second([&] { answer = InstanceChannel::requestActivation(Name, token); });
        QElapsedTimer timer;
        timer.start();
        while (answer < 0 && timer.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        second.join();
        QCoreApplication::processEvents();
        return answer == 1;
    }

    // Runs the first copy's event loop for a while.
    static void serveFor(int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }

    static bool serveUntil(const std::function<bool()>& done, int milliseconds) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    }

    // A client as a flood makes them: connected without waiting, or -1 when
    // the backlog is full.
    static int connectNow() {
        const QByteArray path = QFile::encodeName(InstanceChannel::socketPath(Name));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // The running copy has closed its end.
    static bool isDropped(int fd) {
        char byte;
        return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
    }

    QTemporaryDir runtime_;
    QByteArray saved_;
};

TEST_F(InstanceChannelTest, ASecondStartReachesTheRunningCopyWithItsToken) {
    InstanceChannel channel(Name);
    QStringList tokens;
    ASSERT_TRUE(channel.listen([&](const QString& token) { tokens << token; }));

    EXPECT_TRUE(askWhileServing(QStringLiteral("launcher-token_42")));
    EXPECT_TRUE(askWhileServing(QString()));
    // A token that could break the line is not passed on.
    EXPECT_TRUE(askWhileServing(QStringLiteral("two words")));
    EXPECT_EQ(tokens, (QStringList{QStringLiteral("launcher-token_42"), QString(), QString()}));
}

TEST_F(InstanceChannelTest, NobodyListeningMeansTheRequestFails) {
    EXPECT_FALSE(InstanceChannel::requestActivation(Name, QString(), 500));
    // A socket left behind by a copy that died answers nobody either, and
    // the next copy that holds the lock takes it over.
    QFile stale(InstanceChannel::socketPath(Name));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    EXPECT_FALSE(InstanceChannel::requestActivation(Name, QString(), 500));

    InstanceChannel channel(Name);
    int requests = 0;
    ASSERT_TRUE(channel.listen([&](const QString&) { ++requests; }));
    EXPECT_TRUE(askWhileServing(QString()));
    EXPECT_EQ(requests, 1);
}

// A client that connects and says nothing, or sends a line longer than any
// request, neither holds up the next request nor reaches the running copy.
TEST_F(InstanceChannelTest, AClientThatSaysNothingOrTooMuchHoldsNobodyUp) {
    InstanceChannel channel(Name);
    QStringList tokens;
    ASSERT_TRUE(channel.listen([&](const QString& token) { tokens << token; }));

    const QByteArray path = QFile::encodeName(InstanceChannel::socketPath(Name));
    const auto connected = [&path] {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return fd;
    };
    const int silent = connected();
    const int flooding = connected();
    const QByteArray flood(64 * 1024, 'A');
    EXPECT_GT(::send(flooding, flood.constData(), static_cast<std::size_t>(flood.size()),
                     MSG_NOSIGNAL | MSG_DONTWAIT),
              0);
    EXPECT_TRUE(askWhileServing(QStringLiteral("after-them")));
    EXPECT_EQ(tokens, QStringList{QStringLiteral("after-them")});
    ::close(silent);
    ::close(flooding);
}

// Connections that say nothing take at most eight places, each for two
// seconds; the rest wait in the backlog, and beyond it are refused.
TEST_F(InstanceChannelTest, HoldsAtMostEightConnectionsAndDropsTheSilentOnesAfterTwoSeconds) {
    InstanceChannel channel(Name);
    QStringList tokens;
    ASSERT_TRUE(channel.listen([&](const QString& token) { tokens << token; }));

    QElapsedTimer clock;
    clock.start();
    std::vector<int> silent;
    for (int k = 0; k < 20; ++k)
        if (const int fd = connectNow(); fd >= 0)
            silent.push_back(fd);
    ASSERT_GT(silent.size(), 8u);
    EXPECT_LT(silent.size(), 20u);
    serveFor(300);
    EXPECT_EQ(channel.connectionCount(), InstanceChannel::MaximumConnections);
    EXPECT_FALSE(isDropped(silent[0]));

    ASSERT_TRUE(serveUntil([&] { return isDropped(silent[7]); }, 10000));
    EXPECT_GE(clock.elapsed(), 1800);
    for (int k = 0; k < 8; ++k)
        EXPECT_TRUE(isDropped(silent[k])) << k;
    // Those from the backlog came in, and a request still finds room.
    EXPECT_EQ(channel.connectionCount(), static_cast<int>(silent.size()) - 8);
    EXPECT_TRUE(askWhileServing(QStringLiteral("after-the-silent")));
    EXPECT_EQ(tokens, QStringList{QStringLiteral("after-the-silent")});
    for (const int fd : silent)
        ::close(fd);
}

// Connections made and dropped as fast as a process can are taken eight a
// round, not as fast as they come; the channel then serves as before.
TEST_F(InstanceChannelTest, AFloodOfConnectionsIsTakenAtABoundedRate) {
    InstanceChannel channel(Name);
    QStringList tokens;
    ASSERT_TRUE(channel.listen([&](const QString& token) { tokens << token; }));

    std::atomic<bool> flooding{true};
    std::atomic<int> made{0};
    std::thread flood([&] {
        while (flooding) {
            if (const int fd = connectNow(); fd >= 0) {
                ::send(fd, "x", 1, MSG_NOSIGNAL);
                ::close(fd);
                ++made;
            }
        }
    });
    QElapsedTimer clock;
    clock.start();
    serveFor(1000);
    flooding = false;
    flood.join();
    const qint64 rounds = clock.elapsed() / InstanceChannel::RoundMilliseconds + 1;
    EXPECT_GT(channel.acceptedCount(), 0);
    EXPECT_LE(channel.acceptedCount(), rounds * InstanceChannel::AcceptsPerRound)
        << made << " connections made";
    EXPECT_TRUE(askWhileServing(QStringLiteral("after-the-flood")));
    EXPECT_EQ(tokens, QStringList{QStringLiteral("after-the-flood")});
}

// Out of descriptors, taking a connection fails while it waits in the
// backlog and keeps the socket readable: the channel rests, longer each
// time, and serves the request once descriptors are free again.
TEST_F(InstanceChannelTest, OutOfDescriptorsItRestsAndServesOnceSomeAreFree) {
    InstanceChannel channel(Name);
    QStringList tokens;
    ASSERT_TRUE(channel.listen([&](const QString& token) { tokens << token; }));
    // Served as usual first: this also lets UndefinedBehaviorSanitizer learn
    // the channel's types while it can still open the pipe it checks them with.
    ASSERT_TRUE(askWhileServing(QStringLiteral("before")));
    tokens.clear();
    const int waiting = connectNow();
    ASSERT_GE(waiting, 0);
    ASSERT_EQ(::send(waiting, "ACTIVATE spare\n", 15, MSG_NOSIGNAL), 15);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 512);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    EXPECT_EQ(errno, EMFILE);
    serveFor(1000);
    const int failures = channel.acceptFailures();
    for (const int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_TRUE(tokens.isEmpty());
    // Rests of 50, 100, 200 and 400 ms: a handful of tries, where trying
    // again at once makes them by the million.
    EXPECT_GE(failures, 1);
    EXPECT_LE(failures, 8);
    EXPECT_TRUE(serveUntil([&] { return !tokens.isEmpty(); }, 5000));
    EXPECT_EQ(tokens, QStringList{QStringLiteral("spare")});
    ::close(waiting);
}

} // namespace
