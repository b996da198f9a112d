/*
 * Holds the fixed advertising host list and tests a full address against it by plain substring
 * search.
 */
#include "requestfilter.h"

#include <QUrl>
#include <algorithm>

namespace RequestFilter {

const QStringList &blockedHosts() {
    // Built on the first call and shared by every later call.
    static const QStringList hosts = {
        QStringLiteral("googlesyndication.com"),
        QStringLiteral("criteo.com"),
        QStringLiteral("adriver.ru"),
        QStringLiteral("adform.net"),
        QStringLiteral("googleads.g.doubleclick.net"),
        QStringLiteral("an.yandex.ru"),
    };
    return hosts;
}

bool isBlocked(const QString &fullAddress) {
    return std::any_of(blockedHosts().cbegin(), blockedHosts().cend(), [&](const QString &host) {
        return fullAddress.contains(host, Qt::CaseSensitive);
    });
}

} // namespace RequestFilter
