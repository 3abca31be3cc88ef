// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instancechannel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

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

} // namespace
