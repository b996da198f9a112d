#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <functional>
#include <optional>

class QSocketNotifier;
class QTimer;

// One ICMP echo ("ping") at a time, without blocking: `finished` comes once
// per send, with a reply, with a time-out, or with a failure.
class EchoClient : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Reply, TimedOut, Failed };
    Q_ENUM(Outcome)

    using QObject::QObject;
    virtual void send(const QString &host, const QByteArray &data, int timeoutMs) = 0;

signals:
    void finished(EchoClient::Outcome outcome);
};

// The echo over a Linux ICMP socket: the unprivileged datagram kind, else a
// raw socket. A host that does not resolve or a socket the system refuses is
// a failure; no answer within the time-out is a time-out.
class IcmpEchoClient : public EchoClient {
    Q_OBJECT
public:
    using Resolved = std::function<void(std::optional<QHostAddress>)>;
    using Resolver = std::function<void(const QString &host, QObject *context, Resolved done)>;
    // An open ICMP socket, or -1 when the system refuses one; `datagram` tells which kind.
    using SocketOpener = std::function<int(bool &datagram)>;

    explicit IcmpEchoClient(QObject *parent = nullptr, Resolver resolver = {},
                            SocketOpener opener = {});
    ~IcmpEchoClient() override;

    void send(const QString &host, const QByteArray &data, int timeoutMs) override;

    // The address of an IP literal at once; a name through the system's resolver.
    static void systemResolver(const QString &host, QObject *context, Resolved done);
    static int openSystemSocket(bool &datagram);

    // An echo request (type 8) with its checksum.
    static QByteArray echoRequest(quint16 id, quint16 sequence, const QByteArray &data);
    static quint16 checksum(const QByteArray &bytes);
    // The echo reply (type 0) in a received packet, matching `sequence` (and
    // `id`, which a datagram socket's kernel replaces with its own).
    static bool isReplyTo(const QByteArray &packet, bool withIpHeader, quint16 id,
                          quint16 sequence);

private:
    void sendTo(const QHostAddress &address);
    void readReply();
    void finish(Outcome outcome);

    Resolver m_resolve;
    SocketOpener m_open;
    QByteArray m_data;
    int m_timeoutMs = 0;
    int m_socket = -1;
    bool m_datagram = false;
    bool m_busy = false;
    quint16 m_id = 0;
    quint16 m_sequence = 0;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_timer = nullptr;
};
