#pragma once

#include "requestfilter.h"

#include <QWebEngineUrlRequestInterceptor>
#include <atomic>

// Installed on the profile, so it sees the requests of every browser. Its one
// piece of state is atomic, so it does not matter which thread the engine calls it on.
class TRequestFilter : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override {
        crmKDbrowserBeforeResourceLoad(info);
        m_anySeen.store(true, std::memory_order_relaxed);
    }

    // Whether any request has come through (start-up waits for the first page's).
    bool anySeen() const { return m_anySeen.load(std::memory_order_relaxed); }

    static void crmKDbrowserBeforeResourceLoad(QWebEngineUrlRequestInfo &request);

private:
    std::atomic<bool> m_anySeen{false};
};
