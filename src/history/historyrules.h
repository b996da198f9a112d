#pragma once

#include "historystore.h"

#include <QDate>
#include <QList>
#include <QString>

namespace HistoryRules {

// The heading of a day's visits: "Сегодня", "Вчера", else the date in Russian.
QString dayCaption(const QDate &day, const QDate &today);

// Whether a page at this address goes into the history: not the blank page,
// not an address the engine made up.
bool isRecorded(const QString &address);

struct Suggestion {
    QString address;
    QString title; // the page's title, or the entry's category
    bool fromCatalog = false;
};

struct CatalogEntry {
    QString entry;
    QString category;
};

// At most `limit` rows for the address bar: history entries in their order
// first, then catalogue entries; the catalogue keeps `catalogPlaces` of them
// when it has that many, and an address already suggested is not repeated.
QList<Suggestion> merge(const QList<HistoryStore::Entry> &history,
                        const QList<CatalogEntry> &catalog, int limit, int catalogPlaces);

} // namespace HistoryRules
