#pragma once

#include "localpath.h"

#include <QWebEngineUrlSchemeHandler>

class QWebEngineProfile;

// The "local" scheme: a typed "local:///path" shows a local file, or a page
// listing a local folder. Web pages cannot reach it.
void registerLocalScheme();
void installLocalSchemeHandler(QWebEngineProfile *profile);

class LocalSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;
    void requestStarted(QWebEngineUrlRequestJob *job) override;
};
