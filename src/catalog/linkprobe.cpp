#include "linkprobe.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

LinkProbe::LinkProbe(const QString &entry, const QUrl &address, const LinkCheckOptions &options,
                     QNetworkAccessManager &network, const LinkResolver &resolve, QObject *parent)
    : QObject(parent), m_options(options), m_network(network), m_resolve(resolve), m_start(address),
      m_url(address) {
    m_result.entry = entry;
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_reply) m_reply->abort();
    });
}

LinkProbe::~LinkProbe() {
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

void LinkProbe::sendNext() {
    const std::optional<QUrl> target = m_resolve ? m_resolve(m_url) : std::optional<QUrl>(m_url);
    if (!target) {
        // Told after this returns, as an answer from the network would be.
        QTimer::singleShot(0, this, [this] { failed(LinkFailure::HostNotFound); });
        return;
    }
    QNetworkRequest request(*target);
    // Redirects are followed here, each through the resolver.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (target->host() != m_url.host() || target->port() != m_url.port()) {
        QByteArray host = m_url.host(QUrl::FullyEncoded).toLatin1();
        if (m_url.port() >= 0) host += ':' + QByteArray::number(m_url.port());
        request.setRawHeader("Host", host);
    }
    m_timedOut = false;
    m_requestTimer.start();
    m_reply = m_method == Method::Head ? m_network.head(request) : m_network.get(request);
    // The status line is all a check needs: the body is never read.
    auto headers = [this] {
        QNetworkReply *reply = m_reply;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) return false;
        m_timeout.stop();
        m_attemptMs += m_requestTimer.elapsed();
        // Raw: the parsed header drops relative addresses.
        const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location").trimmed());
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        m_reply = nullptr;
        answered(status.toInt(), location);
        return true;
    };
    // HEAD has no body: its end comes with the headers and leaves the
    // connection open for the next request. A GET is cut short after its
    // headers, but not an error answer, which Qt ends by itself (a second
    // end would be an abort of an ended reply).
    if (m_method == Method::Get)
        connect(m_reply, &QNetworkReply::metaDataChanged, this, [this, headers] {
            const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid() && status.toInt() < 400) headers();
        });
    connect(m_reply, &QNetworkReply::finished, this, [this, headers] {
        if (headers()) return;
        m_timeout.stop();
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->deleteLater();
        switch (reply->error()) {
        case QNetworkReply::HostNotFoundError:
            failed(LinkFailure::HostNotFound);
            break;
        case QNetworkReply::ConnectionRefusedError:
            failed(LinkFailure::Refused);
            break;
        case QNetworkReply::TimeoutError:
            failed(LinkFailure::Timeout);
            break;
        case QNetworkReply::OperationCanceledError:
            failed(m_timedOut ? LinkFailure::Timeout : LinkFailure::Network);
            break;
        case QNetworkReply::SslHandshakeFailedError:
            failed(LinkFailure::Certificate);
            break;
        default:
            failed(LinkFailure::Network);
            break;
        }
    });
    m_timeout.start(m_options.timeoutMs);
}

void LinkProbe::answered(int status, const QUrl &location) {
    if (status >= 300 && status < 400 && status != 304 && !location.isEmpty()) {
        if (++m_hops > m_options.maxRedirects) {
            failed(LinkFailure::TooManyRedirects, status);
            return;
        }
        const QUrl next = m_url.resolved(location);
        // Only permanent moves count: a temporary one (a log-in page, a
        // mirror) leaves the entry right as it is.
        if (status != 301 && status != 308)
            m_permanentSoFar = false;
        else if (m_permanentSoFar)
            m_result.movedTo = next.toString();
        m_result.redirects << next.toString();
        m_url = next;
        endRequest();
        return;
    }
    if (status >= 200 && status < 300) {
        if (!m_result.movedTo.isEmpty() && QUrl(m_result.movedTo) != m_start)
            finish(LinkState::Moved, LinkFailure::None, status);
        else
            finish(m_attemptMs > m_options.slowMs ? LinkState::Slow : LinkState::Working,
                   LinkFailure::None, status);
        return;
    }
    failed(LinkFailure::HttpStatus, status);
}

void LinkProbe::failed(LinkFailure failure, int status) {
    // No other method reaches a host that has no address or takes no
    // connection; every other failure of HEAD may be the server's HEAD alone.
    const bool methodMatters =
        failure != LinkFailure::HostNotFound && failure != LinkFailure::Refused;
    if (m_method == Method::Head && methodMatters) {
        restartWithGet();
        return;
    }
    if (!m_retried) {
        m_retried = true;
        restartWithGet();
        return;
    }
    finish(LinkState::Dead, failure, status);
}

void LinkProbe::restartWithGet() {
    m_method = Method::Get;
    m_url = m_start;
    m_hops = 0;
    m_permanentSoFar = true;
    m_attemptMs = 0;
    m_result.movedTo.clear();
    m_result.redirects.clear();
    endRequest();
}

void LinkProbe::finish(LinkState state, LinkFailure failure, int status) {
    m_result.state = state;
    m_result.failure = failure;
    m_result.httpStatus = status;
    m_result.elapsedMs = m_attemptMs;
    m_result.checkedAt = QDateTime::currentDateTimeUtc();
    m_done = true;
    endRequest();
}

void LinkProbe::endRequest() {
    emit requestEnded();
}
