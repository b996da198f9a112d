/*
 * Sends one ICMP echo request to an IPv4 host and reports whether a matching reply arrived before
 * the time-out. send() resolves the host, sendTo() opens a socket, sends the packet, then watches
 * the socket while a single-shot timer runs. readReply() or the timer ends the round in finish(),
 * which frees the socket and emits finished. m_busy allows one round at a time.
 */
#include "icmpecho.h"

#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr quint8 EchoRequest = 8;
constexpr quint8 EchoReply = 0;
constexpr int HeaderSize = 8;
} // namespace

IcmpEchoClient::IcmpEchoClient(QObject *parent, Resolver resolver, SocketOpener opener)
    : EchoClient(parent), m_resolve(resolver ? std::move(resolver) : Resolver(&systemResolver)),
      m_open(opener ? std::move(opener) : SocketOpener(&openSystemSocket)),
      m_id(quint16(::getpid())), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { finish(Outcome::TimedOut); });
}

IcmpEchoClient::~IcmpEchoClient() {
    if (m_socket >= 0) ::close(m_socket);
}

void IcmpEchoClient::systemResolver(const QString &host, QObject *context, Resolved done) {
    const QHostAddress literal(host);
    // A literal address answers at once, without a lookup.
    if (!literal.isNull()) {
        done(literal);
        return;
    }
    QHostInfo::lookupHost(host, context, [done](const QHostInfo &info) {
        for (const QHostAddress &a : info.addresses()) {
            if (a.protocol() == QAbstractSocket::IPv4Protocol) {
                done(a);
                return;
            }
        }
        done(std::nullopt);
    });
}

int IcmpEchoClient::openSystemSocket(bool &datagram) {
    // The datagram ICMP socket is tried first and the raw one only if that fails; datagram tells
    // the caller which it got, since a raw socket's reads carry the IP header.
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    datagram = fd >= 0;
    if (fd < 0) fd = ::socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    return fd;
}

quint16 IcmpEchoClient::checksum(const QByteArray &bytes) {
    quint32 sum = 0;
    const auto *p = reinterpret_cast<const quint8 *>(bytes.constData());
    const qsizetype n = bytes.size();
    // Sums big-endian 16-bit words, an odd last byte counting as a high half padded with zero;
    // carries fold back, e.g. 0x1fffe becomes 0xffff, and the complement is returned.
    for (qsizetype i = 0; i + 1 < n; i += 2)
        sum += quint32(p[i]) << 8 | p[i + 1];
    if (n % 2) sum += quint32(p[n - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return quint16(~sum);
}

QByteArray IcmpEchoClient::echoRequest(quint16 id, quint16 sequence, const QByteArray &data) {
    QByteArray packet(HeaderSize, '\0');
    packet[0] = char(EchoRequest);
    packet[4] = char(id >> 8);
    packet[5] = char(id & 0xff);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence & 0xff);
    packet += data;
    // The checksum is taken while its own field is still zero.
    const quint16 sum = checksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xff);
    return packet;
}

bool IcmpEchoClient::isReplyTo(const QByteArray &packet, bool withIpHeader, quint16 id,
                               quint16 sequence) {
    qsizetype offset = 0;
    if (withIpHeader) {
        if (packet.isEmpty()) return false;
        // The low nibble of the first byte counts the IP header's 32-bit words: 0x45 gives 20
        // bytes.
        offset = (quint8(packet[0]) & 0x0f) * 4;
    }
    if (packet.size() < offset + HeaderSize) return false;
    const auto byte = [&](int i) { return quint8(packet[offset + i]); };
    if (byte(0) != EchoReply || byte(1) != 0) return false;
    // The identifier is compared only for raw-socket replies.
    if (withIpHeader && quint16(byte(4) << 8 | byte(5)) != id) return false;
    return quint16(byte(6) << 8 | byte(7)) == sequence;
}

void IcmpEchoClient::send(const QString &host, const QByteArray &data, int timeoutMs) {
    // A send during a running round is dropped without a finished signal.
    if (m_busy) return;
    m_busy = true;
    m_data = data;
    m_timeoutMs = timeoutMs;
    m_resolve(host, this, [this](std::optional<QHostAddress> address) {
        if (!address || address->protocol() != QAbstractSocket::IPv4Protocol)
            finish(Outcome::Failed);
        else
            sendTo(*address);
    });
}

void IcmpEchoClient::sendTo(const QHostAddress &address) {
    m_socket = m_open(m_datagram);
    if (m_socket < 0) {
        finish(Outcome::Failed);
        return;
    }
    // Raised before each request, so a late reply to an earlier round no longer matches.
    ++m_sequence;
    const QByteArray packet = echoRequest(m_id, m_sequence, m_data);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address.toIPv4Address());
    if (::sendto(m_socket, packet.constData(), size_t(packet.size()), 0,
                 reinterpret_cast<const sockaddr *>(&to), sizeof to) < 0) {
        finish(Outcome::Failed);
        return;
    }
    m_notifier = new QSocketNotifier(m_socket, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &IcmpEchoClient::readReply);
    m_timer->start(m_timeoutMs);
}

void IcmpEchoClient::readReply() {
    QByteArray buffer(65536, '\0');
    for (;;) {
        const ssize_t n = ::recv(m_socket, buffer.data(), size_t(buffer.size()), 0);
        if (n < 0) return; // nothing more now (or an error): the time-out decides
        // A raw socket also sees other traffic, our own request on loopback included.
        if (isReplyTo(buffer.left(n), !m_datagram, m_id, m_sequence)) {
            finish(Outcome::Reply);
            return;
        }
    }
}

void IcmpEchoClient::finish(Outcome outcome) {
    m_timer->stop();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    m_busy = false;
    // Emitted last, once the client is idle, so a slot may start the next send at once.
    emit finished(outcome);
}
