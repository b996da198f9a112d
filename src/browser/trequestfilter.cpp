#include "trequestfilter.h"

#include <QUrl>

void TRequestFilter::crmKDbrowserBeforeResourceLoad(QWebEngineUrlRequestInfo &request) {
    // Chromium adds its own header of this name only when the request has none.
    request.setHttpHeader(RequestFilter::AcceptLanguageHeader, RequestFilter::AcceptLanguage);
    if (RequestFilter::isBlocked(request.requestUrl().toString(QUrl::FullyEncoded)))
        request.block(true);
}
