#pragma once

#include "common/productlinks.h"
#include "icmpecho.h"

#include <QObject>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The start-up check for a newer release: one echo to the probe host, then,
// with a reply or after the echo's time-out, the version file of the maker's
// server. Everything runs in the background; any failure ends it silently.
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    // The release this build is.
    static inline const QString CurrentRelease = QStringLiteral("4");
    static constexpr int EchoTimeoutMs = 50;

    struct Config {
        // False when SOLVIRTA_UPDATE_CHECK=0: then nothing is sent at all.
        bool enabled = true;
        QString probeHost = QStringLiteral("ya.ru");
        QUrl versionUrl = QUrl(ProductLinks::VersionFile);
        // The longest the version file may take before the check gives up.
        int httpTimeoutMs = 10000;
        // Makes the echo client; null: the system's ICMP echo.
        std::function<EchoClient *(QObject *parent)> makeEchoClient;

        static Config fromEnvironment();
    };

    explicit UpdateCheck(Config config, QObject *parent = nullptr);

    // The host name followed by 255 blanks.
    static QByteArray echoData(const QString &host);
    // Any text but exactly the current release announces a new one.
    static bool isNewRelease(const QByteArray &body);

    bool isRunning() const { return m_running; }

public slots:
    // Starts the check (once at a time; never when disabled).
    void btnCheckClick();
    // The echo has finished: fetch the version file and decide.
    void IdIcmpClient2Reply();

signals:
    void newReleaseAvailable();
    // The check is over, with or without an announcement.
    void finished();

private:
    void onEchoFinished(EchoClient::Outcome outcome);
    void onVersionReply(QNetworkReply *reply);
    void end();

    Config m_config;
    EchoClient *m_IdIcmpClient2;
    QNetworkAccessManager *m_IdHTTP1;
    bool m_running = false;
};
