#pragma once

#include <QByteArray>
#include <QStringList>

// What every request of every browser goes through: a Russian-first language
// preference, and no contact at all with a few advertising networks.
namespace RequestFilter {

inline const QByteArray AcceptLanguageHeader = QByteArrayLiteral("Accept-Language");
inline const QByteArray AcceptLanguage = QByteArrayLiteral("ru-RU,ru;q=0.8,en-US;q=0.6,en;q=0.4");

// Matched as plain text anywhere in the full address, case-sensitively, so a
// page quoting one in its address is refused too.
const QStringList &blockedHosts();

// True when the request for this full address (scheme, host, path, query) is cancelled.
bool isBlocked(const QString &fullAddress);

} // namespace RequestFilter
