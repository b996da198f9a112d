#include "addressfixup.h"

#include <QRegularExpression>

QUrl urlFromAddressText(const QString &text) {
    if (text.isEmpty()) return {};
    static const QRegularExpression schemeRe(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(.*)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // "localhost:8080/x" is a host and a port, not the scheme "localhost".
    static const QRegularExpression portRe(QStringLiteral("^[0-9]+(?:[/?#].*)?$"),
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = schemeRe.match(text);
    if (m.hasMatch() && !portRe.match(m.captured(2)).hasMatch())
        return QUrl(text, QUrl::TolerantMode);
    QUrl url(QStringLiteral("http://") + text, QUrl::TolerantMode);
    if (!url.isValid()) {
        // Not an address at all: still hand it over, so the engine shows its
        // error page for it instead of nothing happening.
        url = QUrl(QStringLiteral("http://") + QString::fromLatin1(QUrl::toPercentEncoding(text)),
                   QUrl::TolerantMode);
    }
    return url;
}
