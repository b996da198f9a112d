/*
 * Rules of the history feature with no database or widgets: the heading text for a day, which
 * addresses to record, and how history and catalogue suggestions merge into one list without
 * repeating a site.
 */
#include "historyrules.h"

#include <QLocale>
#include <QSet>
#include <algorithm>

namespace {

// "http://www.site.ru/" and "site.ru" name the same page for the user.
QString sameSiteKey(QString address) {
    address = address.trimmed().toCaseFolded();
    for (const QLatin1StringView prefix :
         {QLatin1StringView("http://"), QLatin1StringView("https://"), QLatin1StringView("www.")}) {
        if (address.startsWith(prefix)) address.remove(0, prefix.size());
    }
    while (address.endsWith(u'/'))
        address.chop(1);
    return address;
}

} // namespace

namespace HistoryRules {

QString dayCaption(const QDate &day, const QDate &today) {
    if (day == today) return QStringLiteral("Сегодня");
    if (day == today.addDays(-1)) return QStringLiteral("Вчера");
    return QLocale(QLocale::Russian, QLocale::Russia).toString(day, QStringLiteral("d MMMM yyyy"));
}

bool isRecorded(const QString &address) {
    if (address.isEmpty()) return false;
    // The scheme is the text before the first colon; an address with no colon counts whole as its
    // scheme and is recorded.
    const QString scheme = address.section(u':', 0, 0).toLower();
    return scheme != QLatin1StringView("about") && scheme != QLatin1StringView("data") &&
           scheme != QLatin1StringView("javascript") && scheme != QLatin1StringView("chrome") &&
           scheme != QLatin1StringView("view-source");
}

QList<Suggestion> merge(const QList<HistoryStore::Entry> &history,
                        const QList<CatalogEntry> &catalog, int limit, int catalogPlaces) {
    QSet<QString> seen;
    const auto fresh = [&seen](const QString &address) {
        const QString key = sameSiteKey(address);
        if (seen.contains(key)) return false;
        seen.insert(key);
        return true;
    };
    QList<Suggestion> fromHistory, fromCatalog;
    qsizetype nextHistory = 0;
    const auto takeHistory = [&](qsizetype upTo) {
        for (; nextHistory < history.size() && fromHistory.size() < upTo; ++nextHistory) {
            const HistoryStore::Entry &entry = history[nextHistory];
            if (fresh(entry.address)) fromHistory.append({entry.address, entry.title, false});
        }
    };
    // The history first gets the places the catalogue does not claim; e.g. with limit 10, 4 places
    // and 2 catalogue entries, that is 8.
    takeHistory(std::max<qsizetype>(limit - std::min<qsizetype>(catalogPlaces, catalog.size()), 0));
    for (const CatalogEntry &entry : catalog) {
        if (fromHistory.size() + fromCatalog.size() >= limit) break;
        if (fresh(entry.entry)) fromCatalog.append({entry.entry, entry.category, true});
    }
    // Places the catalogue could not fill go back to the history.
    takeHistory(limit - fromCatalog.size());
    return fromHistory + fromCatalog;
}

} // namespace HistoryRules
