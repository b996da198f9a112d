#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// The "local" scheme: a typed "local:///path" shows a local file, or a page
// listing a local folder. Web pages cannot reach it.
void registerLocalScheme();
void installLocalSchemeHandler(QWebEngineProfile *profile);

// The local path a "local" address names ("" when it names none).
QString localPathForUrl(const QUrl &url);
// The HTML page listing a folder, with a link to each entry.
QByteArray directoryListingHtml(const QString &dirPath);

class LocalSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
