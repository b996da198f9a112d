#pragma once

#include "linkresult.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

struct LinkCheckOptions {
    int maxParallel = 8;   // requests at once
    int perHost = 2;       // requests at once to one host
    int timeoutMs = 15000; // a request without an answer by then has timed out
    int slowMs = 5000;     // an answer later than this is slow
    int maxRedirects = 10;
};

// The address a request for `url` really goes to; nullopt when its host has
// no address. The program's own asks the system (the URL unchanged); tests
// and benchmarks send every name to a loopback server.
using LinkResolver = std::function<std::optional<QUrl>(const QUrl &url)>;

// Checks one address, one request at a time: HEAD first and, when HEAD fails,
// GET; redirects followed by hand (so they are resolved too); one more GET
// before the entry is called dead. The checker decides when each request may
// go (sendNext) and hears when it has ended.
class LinkProbe : public QObject {
    Q_OBJECT
public:
    LinkProbe(const QString &entry, const QUrl &address, const LinkCheckOptions &options,
              QNetworkAccessManager &network, const LinkResolver &resolve,
              QObject *parent = nullptr);
    ~LinkProbe() override;

    // The host of the next request, lower case.
    QString host() const { return m_url.host().toLower(); }
    void sendNext();
    bool isDone() const { return m_done; }
    const LinkResult &result() const { return m_result; }

signals:
    // The request sent last has ended; then either the probe is done or it
    // waits for sendNext() again.
    void requestEnded();

private:
    enum class Method { Head, Get };

    void answered(int status, const QUrl &location);
    void failed(LinkFailure failure, int status = 0);
    void restartWithGet();
    void finish(LinkState state, LinkFailure failure = LinkFailure::None, int status = 0);
    void endRequest();

    const LinkCheckOptions &m_options;
    QNetworkAccessManager &m_network;
    const LinkResolver &m_resolve;
    QUrl m_start;
    QUrl m_url;
    Method m_method = Method::Head;
    bool m_retried = false;
    bool m_permanentSoFar = true; // every redirect of this attempt was permanent
    int m_hops = 0;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timeout;
    bool m_timedOut = false;
    QElapsedTimer m_requestTimer;
    qint64 m_attemptMs = 0;
    bool m_done = false;
    LinkResult m_result;
};
