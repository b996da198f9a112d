/*
 * Runs the update check as a chain of callbacks: btnCheckClick sends one echo, onEchoFinished ends
 * on failure and otherwise calls IdIcmpClient2Reply, which requests the version file, and
 * onVersionReply decides before end clears m_running and emits finished. m_running keeps a second
 * start out and makes echo results that come after the end ignored.
 */
#include "updatecheck.h"

#include "common/textcodec.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

UpdateCheck::Config UpdateCheck::Config::fromEnvironment() {
    Config config;
    // Unset or empty also enables; only the exact value 0 disables.
    config.enabled = qgetenv("SOLVIRTA_UPDATE_CHECK") != "0";
    return config;
}

UpdateCheck::UpdateCheck(Config config, QObject *parent)
    : QObject(parent), m_config(std::move(config)),
      m_IdIcmpClient2(m_config.makeEchoClient ? m_config.makeEchoClient(this)
                                              : new IcmpEchoClient(this)),
      m_IdHTTP1(new QNetworkAccessManager(this)) {
    setObjectName(QStringLiteral("UpdateCheck"));
    m_IdIcmpClient2->setObjectName(QStringLiteral("IdIcmpClient2"));
    m_IdHTTP1->setObjectName(QStringLiteral("IdHTTP1"));
    // Goes straight to the server, ignoring any application-wide proxy.
    m_IdHTTP1->setProxy(QNetworkProxy::NoProxy);
    connect(m_IdIcmpClient2, &EchoClient::finished, this, &UpdateCheck::onEchoFinished);
}

QByteArray UpdateCheck::echoData(const QString &host) {
    // A 5-byte host name gives 260 bytes; the name counts in UTF-8 bytes.
    return host.toUtf8() + QByteArray(255, ' ');
}

bool UpdateCheck::isNewRelease(const QByteArray &body) {
    // Only exact equality keeps quiet: a body decoding to 4 gives false, 5 gives true.
    return decodeText(body).text != CurrentRelease;
}

void UpdateCheck::btnCheckClick() {
    if (!m_config.enabled || m_running) return;
    m_running = true;
    m_IdIcmpClient2->send(m_config.probeHost, echoData(m_config.probeHost), EchoTimeoutMs);
}

void UpdateCheck::onEchoFinished(EchoClient::Outcome outcome) {
    if (!m_running) return;
    // A time-out leads on like a reply; only a failed echo ends the check here.
    if (outcome == EchoClient::Outcome::Failed)
        end();
    else
        IdIcmpClient2Reply();
}

void UpdateCheck::IdIcmpClient2Reply() {
    QNetworkRequest request(m_config.versionUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/html"));
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QByteArrayLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // Redirects are not followed, so a 3xx answer falls outside 200-299 and announces nothing.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // If no bytes move for this long, the reply ends with an error and the check ends without an
    // announcement.
    request.setTransferTimeout(m_config.httpTimeoutMs);
    QNetworkReply *reply = m_IdHTTP1->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onVersionReply(reply); });
}

void UpdateCheck::onVersionReply(QNetworkReply *reply) {
    // Deletion waits for the event loop, so the reply stays readable for the rest of this call.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool answered = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    const bool announce = answered && isNewRelease(reply->readAll());
    // Ending first means finished comes before newReleaseAvailable, and isRunning is already false
    // when the announcement arrives.
    end();
    if (announce) emit newReleaseAvailable();
}

void UpdateCheck::end() {
    m_running = false;
    emit finished();
}
