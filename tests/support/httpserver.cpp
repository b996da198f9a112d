/*
 * A small HTTP server on localhost for tests. Each listener takes a free port; a socket's bytes
 * are buffered until the blank line that ends the headers, then the request is parsed, recorded
 * and answered from routes matched by full path or by path without query, or with a 404. A socket
 * property marks a request as open from parsing until it is answered or the socket disconnects,
 * and this drives the current and highest request counts, overall and per host, which
 * clearConcurrency resets to the present counts. An answer can be delayed by a timer, or held:
 * half of the body is sent, and the rest waits for releaseHeld or is dropped by cutHeld.
 */
#include "httpserver.h"

#include <QTcpSocket>
#include <QTimer>

namespace {
// Holds the host while a request on this socket is unanswered; requestOver uses its presence so
// that each request is subtracted only once.
const char *const OpenRequestHost = "svOpenRequestHost"; // set while a request is being answered
}

TestHttpServer::TestHttpServer(QObject *parent) : QObject(parent) {
    // The main listener starts with the object; its port is chosen by the system.
    listen(&m_server);
}

// Builds a route's response: answer(302, "/next") gives a redirect with a Location header, and an
// empty location adds no header.
TestHttpServer::Response TestHttpServer::answer(int status, const QByteArray &location,
                                                int delayMs) {
    Response r;
    r.status = status;
    r.delayMs = delayMs;
    if (!location.isEmpty()) r.headers.append({"Location", location});
    return r;
}

TestHttpServer::~TestHttpServer() {
    // Open connections go with their listeners, after the counts they report to.
    for (QTcpServer *server : QList<QTcpServer *>{&m_server} + m_moreServers)
        for (QTcpSocket *socket : server->findChildren<QTcpSocket *>())
            socket->disconnect(this);
}

void TestHttpServer::listen(QTcpServer *server) {
    // Port 0 asks the system for any free port.
    server->listen(QHostAddress::LocalHost, 0);
    connect(server, &QTcpServer::newConnection, this, [this, server] {
        // One signal can stand for several connections, so all pending sockets are taken in a
        // loop.
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            // A socket that disconnects before being answered stops counting as open, then is
            // deleted later.
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                requestOver(socket);
                socket->deleteLater();
            });
        }
    });
}

// An extra listener with the same handlers, owned by this object; its new port is returned.
quint16 TestHttpServer::addPort() {
    auto *server = new QTcpServer(this);
    m_moreServers << server;
    listen(server);
    return server->serverPort();
}

void TestHttpServer::clearConcurrency() {
    // The highest counts restart from the present ones, so later maxima measure only what follows.
    m_maxConcurrent = m_concurrent;
    m_maxByHost = m_concurrentByHost;
}

void TestHttpServer::requestOver(QTcpSocket *socket) {
    const QVariant host = socket->property(OpenRequestHost);
    if (!host.isValid()) return;
    // Clearing the mark makes a second call, from answering and then disconnecting, do nothing.
    socket->setProperty(OpenRequestHost, QVariant());
    --m_concurrent;
    --m_concurrentByHost[host.toByteArray()];
}

QUrl TestHttpServer::url(const QString &path) const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void TestHttpServer::route(const QByteArray &path, const Response &response) {
    m_routes.insert(path, response);
}

void TestHttpServer::html(const QByteArray &path, const QByteArray &body) {
    Response r;
    r.body = body;
    route(path, r);
}

void TestHttpServer::page(const QByteArray &path, const QString &title, const QString &bodyHtml) {
    html(path, (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>") +
                title.toHtmlEscaped() + QStringLiteral("</title></head><body>") + bodyHtml +
                QStringLiteral("</body></html>"))
                   .toUtf8());
}

int TestHttpServer::hits(const QByteArray &path) const {
    int n = 0;
    for (const Request &r : m_requests) {
        // The query is ignored: "/?x=1" counts as a hit on "/".
        if (r.path.split('?').first() == path) ++n;
    }
    return n;
}

void TestHttpServer::serve(QTcpSocket *socket) {
    // Partial data is kept in a socket property between readyRead signals; without a blank line
    // yet, the server waits for more.
    QByteArray buffer = socket->property("svBuffer").toByteArray() + socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("svBuffer", buffer);
        return;
    }
    // Only the header part is parsed, and nothing after the blank line is kept for the next call.
    socket->setProperty("svBuffer", QByteArray());
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    Request request;
    // The request line is split on spaces into method and path; header names are stored lowercased
    // and lines without a name before a colon are skipped.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (int i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                   lines[i].mid(colon + 1).trimmed());
    }
    m_requests.append(request);
    const QByteArray host = request.headers.value("host").split(':').first();
    socket->setProperty(OpenRequestHost, host);
    // The request counts as open from here until answer() or a disconnect, and both maxima are
    // raised.
    m_maxConcurrent = qMax(m_maxConcurrent, ++m_concurrent);
    m_maxByHost[host] = qMax(m_maxByHost.value(host), ++m_concurrentByHost[host]);
    emit requestReceived();

    const QByteArray pathOnly = request.path.split('?').first();
    Response response;
    // A route for the full path with its query wins over one for the path alone.
    if (m_routes.contains(request.path))
        response = m_routes.value(request.path);
    else if (m_routes.contains(pathOnly))
        response = m_routes.value(pathOnly);
    else {
        response.status = 404;
        response.body = "<html><head><title>404</title></head><body>not found</body></html>";
    }
    if (request.method == "HEAD" && response.headStatus) response.status = response.headStatus;
    // Request and response are copied into the timer, whose context is the socket, so no answer
    // fires after the socket is gone; until it fires, the request stays open.
    if (response.delayMs > 0) {
        QTimer::singleShot(
            response.delayMs, Qt::PreciseTimer, socket,
            [this, socket, request, response] { answer(socket, request, response); });
        return;
    }
    answer(socket, request, response);
}

void TestHttpServer::answer(QTcpSocket *socket, const Request &request, const Response &response) {
    // The request stops counting as open as soon as it is answered, delayed or not.
    requestOver(socket);
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) +
                     (response.status == 200 ? " OK" : " Status") + "\r\n";
    out += "Content-Type: " + response.contentType + "\r\n";
    // Content-Length is the body's size even for HEAD, which sends no body.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    out += m_keepAlive ? "Cache-Control: no-store\r\nConnection: keep-alive\r\n"
                       : "Cache-Control: no-store\r\nConnection: close\r\n";
    for (const auto &h : response.headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "\r\n";
    if (request.method != "HEAD") out += response.body;
    if (response.hold) {
        // A held answer keeps back the last half of the body: with a 100-byte body, 50 bytes wait
        // in m_held.
        const qsizetype sent = out.size() - response.body.size() / 2;
        socket->write(out.left(sent));
        m_held.append({socket, out.mid(sent)});
        return;
    }
    socket->write(out);
    // With keep-alive the socket stays open for the next request; otherwise the server closes it.
    if (!m_keepAlive) socket->disconnectFromHost();
}

void TestHttpServer::releaseHeld() {
    // Sends each held rest and closes its socket whatever the keep-alive setting; null sockets are
    // skipped.
    for (const auto &[socket, rest] : std::as_const(m_held)) {
        if (socket) {
            socket->write(rest);
            socket->disconnectFromHost();
        }
    }
    m_held.clear();
}

void TestHttpServer::cutHeld() {
    for (const auto &[socket, rest] : std::as_const(m_held)) {
        // Aborting leaves the client with a body shorter than its Content-Length.
        if (socket) socket->abort();
    }
    m_held.clear();
}
