#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for tests: fixed answers by path,
// and a record of every request it saw.
class QTcpSocket;

class TestHttpServer : public QObject {
    Q_OBJECT
public:
    struct Response {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Sends the headers and the first half of the body, then waits for releaseHeld().
        bool hold = false;
    };
    struct Request {
        QByteArray method;
        QByteArray path;                      // with the query
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit TestHttpServer(QObject *parent = nullptr);

    quint16 port() const { return m_server.serverPort(); }
    QUrl url(const QString &path = QStringLiteral("/")) const;
    QString address(const QString &path = QStringLiteral("/")) const {
        return url(path).toString();
    }

    void route(const QByteArray &path, const Response &response);
    void html(const QByteArray &path, const QByteArray &body);
    // An HTML page with this title and body markup.
    void page(const QByteArray &path, const QString &title, const QString &bodyHtml = {});

    const QList<Request> &requests() const { return m_requests; }
    // Requests whose path (without the query) equals `path`.
    int hits(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }
    // Finishes every held answer.
    void releaseHeld();
    // Drops every held connection in the middle of its body.
    void cutHeld();

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QByteArray, Response> m_routes;
    QList<Request> m_requests;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_held; // with the rest of the answer
};
