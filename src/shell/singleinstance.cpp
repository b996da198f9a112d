/*
 * Passes a later start's addresses to the running instance over a local socket named per user and
 * per data folder. handOver() connects as a client, writes the addresses one per line followed by
 * an empty line, and waits for "ok". listen() makes this run the server. Each connection's bytes
 * are gathered in readRequest() until a request is complete; it is then answered and emitted as
 * addressesReceived. A request with no addresses is the bare empty line.
 */
#include "singleinstance.h"

#include <QCryptographicHash>
#include <QLocalSocket>
#include <QVariant>
#include <unistd.h>

namespace {
// A request is the addresses one a line, then an empty line; the answer "ok".
constexpr int kTimeoutMs = 5000;
const QByteArray kEnd = QByteArrayLiteral("\n\n");
const QByteArray kOk = QByteArrayLiteral("ok\n");
} // namespace

SingleInstance::SingleInstance(const QString &dataFolder, QObject *parent)
    : QObject(parent), m_name(serverName(dataFolder)) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        // Every pending connection is taken in one pass. readRequest also runs at once, for bytes
        // that arrived before readyRead was connected.
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readRequest(socket); });
            readRequest(socket);
        }
    });
}

QString SingleInstance::serverName(const QString &dataFolder) {
    const QByteArray hash =
        QCryptographicHash::hash(dataFolder.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // The user id keeps different users' sockets apart, and the first 16 hex digits of the
    // folder's SHA-1 keep data folders apart.
    return QStringLiteral("solvirta-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash));
}

bool SingleInstance::handOver(const QStringList &addresses) {
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(kTimeoutMs)) return false; // none runs (or a stale socket)
    QByteArray request;
    for (QString address : addresses)
        request += address.replace(u'\n', u' ').replace(u'\r', u' ').toUtf8() + '\n';
    // Each address already ends in '\n', so one more makes the blank line. With no addresses, the
    // request is "\n\n" alone.
    request += kEnd.left(request.isEmpty() ? 2 : 1);
    socket.write(request);
    if (!socket.waitForBytesWritten(kTimeoutMs)) return false;
    QByteArray answer;
    while (!answer.contains('\n') && socket.waitForReadyRead(kTimeoutMs))
        answer += socket.readAll();
    return answer == kOk;
}

bool SingleInstance::listen() {
    if (m_server.listen(m_name)) return true;
    // Nobody answered handOver(), so what is there is a dead run's socket.
    QLocalServer::removeServer(m_name);
    return m_server.listen(m_name);
}

void SingleInstance::readRequest(QLocalSocket *socket) {
    // The bytes of an unfinished request wait in the socket's "request" property between readyRead
    // calls.
    QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
    const bool complete = buffer == "\n\n" || buffer.endsWith(kEnd);
    if (!complete) {
        if (buffer.size() > 1 << 20)
            socket->abort(); // nobody sends that much
        else
            socket->setProperty("request", buffer);
        return;
    }
    // The stored part is cleared before the request is answered, so a second request on the same
    // socket starts from nothing.
    socket->setProperty("request", QByteArray());
    QStringList addresses;
    for (const QByteArray &line : buffer.split('\n'))
        if (!line.isEmpty()) addresses << QString::fromUtf8(line);
    socket->write(kOk);
    socket->flush();
    emit addressesReceived(addresses);
}
