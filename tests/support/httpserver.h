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
        // Answers this much later.
        int delayMs = 0;
        // The status of an answer to HEAD, when it differs (0: the same).
        int headStatus = 0;
    };
    struct Request {
        QByteArray method;
        QByteArray path;                      // with the query
        QMap<QByteArray, QByteArray> headers; // names in lower case
    };

    explicit TestHttpServer(QObject *parent = nullptr);
    ~TestHttpServer() override;

    // An empty answer with this status, a Location when given, and a delay.
    static Response answer(int status, const QByteArray &location = {}, int delayMs = 0);

    quint16 port() const { return m_server.serverPort(); }
    // Listens on one more port of 127.0.0.1 with the same answers; 0 when it could not.
    quint16 addPort();
    QUrl url(const QString &path = QStringLiteral("/")) const;
    QString address(const QString &path = QStringLiteral("/")) const {
        return url(path).toString();
    }

    // Keeps connections open for more requests, as most servers do; off,
    // every answer closes its connection.
    void setKeepAlive(bool on) { m_keepAlive = on; }

    void route(const QByteArray &path, const Response &response);
    void html(const QByteArray &path, const QByteArray &body);
    // An HTML page with this title and body markup.
    void page(const QByteArray &path, const QString &title, const QString &bodyHtml = {});

    const QList<Request> &requests() const { return m_requests; }
    // Requests whose path (without the query) equals `path`.
    int hits(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }
    // The most requests that were being answered at once: in all, and with
    // one Host header (its name, without the port).
    int maxConcurrent() const { return m_maxConcurrent; }
    int maxConcurrent(const QByteArray &host) const { return m_maxByHost.value(host); }
    void clearConcurrency();
    // Finishes every held answer.
    void releaseHeld();
    // Drops every held connection in the middle of its body.
    void cutHeld();

signals:
    void requestReceived();

private:
    void listen(QTcpServer *server);
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Request &request, const Response &response);
    void requestOver(QTcpSocket *socket);

    QTcpServer m_server;
    QList<QTcpServer *> m_moreServers;
    QHash<QByteArray, int> m_concurrentByHost;
    QHash<QByteArray, int> m_maxByHost;
    int m_concurrent = 0;
    bool m_keepAlive = false;
    int m_maxConcurrent = 0;
    QHash<QByteArray, Response> m_routes;
    QList<Request> m_requests;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_held; // with the rest of the answer
};
