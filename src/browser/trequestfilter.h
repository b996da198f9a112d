#pragma once

#include "requestfilter.h"

#include <QWebEngineUrlRequestInterceptor>

// Installed on the profile, so it sees the requests of every browser. It keeps
// no state, so it does not matter which thread the engine calls it on.
class TRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override {
        crmKDbrowserBeforeResourceLoad(info);
    }

    static void crmKDbrowserBeforeResourceLoad(QWebEngineUrlRequestInfo &request);
};
