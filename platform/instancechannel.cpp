// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/instancechannel.h"

#include "platform/instancelock.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

// A request is one line of text, ACTIVATE alone or ACTIVATE, a blank and the token; the reply is
// the line below. listen and requestActivation must agree on both.
const QByteArray Request = "ACTIVATE";
const QByteArray Answer = "OK\n";
// A token is a short opaque text; anything longer is no request of ours.
constexpr qint64 MaximumLine = 4096;

} // namespace

InstanceChannel::InstanceChannel(const QString& name) : path_(socketPath(name)) {}

InstanceChannel::~InstanceChannel() {
    if (server_)
        server_->close();
}

QString InstanceChannel::socketPath(const QString& name) {
    const QString directory = InstanceLock::runtimeDirectory();
    return directory.isEmpty() ? QString()
                               : QDir(directory).filePath(name + QLatin1String(".socket"));
}

bool InstanceChannel::listen(std::function<void(const QString& token)> activate) {
    activate_ = std::move(activate);
    if (path_.isEmpty())
        return false;
    // The socket file of a copy that crashed stays on disk and would make listen fail because the
    // address is in use.
    QLocalServer::removeServer(path_);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(path_)) {
        server_.reset();
        return false;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        // One newConnection signal may stand for several waiting connections, so the queue is
        // drained.
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket,
                             &QLocalSocket::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                // A line can arrive in pieces: until its newline is there, the handler waits for
                // the next readyRead, but gives up on a peer that sends more than MaximumLine
                // bytes without one.
                if (!socket->canReadLine()) {
                    if (socket->bytesAvailable() > MaximumLine)
                        socket->abort();
                    return;
                }
                const QByteArray line = socket->readLine(MaximumLine).trimmed();
                // The blank is part of the test so that a longer word such as ACTIVATEX does not
                // match.
                if (line == Request || line.startsWith(Request + ' ')) {
                    // The answer goes out before activate_ runs, so the second copy does not spend
                    // its timeout waiting for the callback's work.
                    socket->write(Answer);
                    socket->flush();
                    // "ACTIVATE abc" leaves " abc" after the first 8 bytes and gives the token
                    // "abc"; a bare ACTIVATE gives an empty one.
                    const QString token = QString::fromUtf8(line.mid(Request.size()).trimmed());
                    if (activate_)
                        activate_(token);
                }
                // Each connection carries a single line. Closing waits for unsent bytes, and the
                // disconnected signal then deletes the socket.
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

// The timeout counts anew for each of the three waits (connect, write, answer), so the default of
// 2000 ms can add up to about 6 seconds.
bool InstanceChannel::requestActivation(const QString& name, const QString& token,
                                        int timeoutMilliseconds) {
    const QString path = socketPath(name);
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return false;
    QByteArray line = Request;
    // Tokens never hold blanks or line breaks; one that does is not passed on.
    const QByteArray bytes = token.toUtf8();
    if (!bytes.isEmpty() && !bytes.contains(' ') && !bytes.contains('\n'))
        line += ' ' + bytes;
    socket.write(line + '\n');
    if (!socket.waitForBytesWritten(timeoutMilliseconds))
        return false;
    if (!socket.waitForReadyRead(timeoutMilliseconds))
        return false;
    // The newline belongs to the comparison, so an answer that was cut short counts as a refusal.
    return socket.readLine(MaximumLine) == Answer;
}
