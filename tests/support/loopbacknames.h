#pragma once

#include "catalog/linkprobe.h"

#include <QHash>
#include <QString>
#include <QTcpServer>

// Host names of a test's own, each sent to a port of 127.0.0.1 through the
// link checker's resolver; every other name has no address, so nothing is
// ever looked up or sent beyond the machine. Secure addresses go to the same
// plain server.
class LoopbackNames {
public:
    void add(const QString &host, quint16 port) { m_ports.insert(host, port); }

    LinkResolver resolver() const {
        return [ports = m_ports](const QUrl &url) -> std::optional<QUrl> {
            if (!ports.contains(url.host())) return std::nullopt;
            QUrl target = url;
            target.setScheme(QStringLiteral("http"));
            target.setHost(QStringLiteral("127.0.0.1"));
            target.setPort(ports.value(url.host()));
            return target;
        };
    }

    // A port of 127.0.0.1 that nothing listens on.
    static quint16 closedPort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return port;
    }

private:
    QHash<QString, quint16> m_ports;
};
