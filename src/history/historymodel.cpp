/*
 * Presents HistoryStore entries as a flat list with day headings between them. m_entries holds the
 * entries read so far in store order, and m_rows maps each view row to an entry index or to -1 for
 * a heading. setFilter rebuilds both from the first page. fetchMore appends later pages from the
 * id of the last entry read and carries m_lastDay over, so a day spanning two pages gets one
 * heading.
 */
#include "historymodel.h"

#include "historyrules.h"

HistoryModel::HistoryModel(HistoryStore &store, QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_today([] { return QDate::currentDate(); }) {
    m_headingFont.setBold(true);
}

void HistoryModel::setFilter(const QString &filter) {
    beginResetModel();
    m_filter = filter;
    // m_entries is emptied before rowsFor runs, because rowsFor numbers the new entries from its
    // current size; here they start at 0.
    m_entries.clear();
    m_lastDay = {};
    const QList<HistoryStore::Entry> page = m_store.entries(m_filter, PageSize);
    // A short page means the store has no more; e.g. 37 entries when 100 were asked for ends
    // fetching.
    m_complete = page.size() < PageSize;
    m_rows = rowsFor(page, m_lastDay);
    m_entries = page;
    endResetModel();
}

QList<int> HistoryModel::rowsFor(const QList<HistoryStore::Entry> &page, QDate &lastDay) const {
    QList<int> rows;
    int next = int(m_entries.size());
    for (const HistoryStore::Entry &entry : page) {
        const QDate day = entry.visited.date();
        // E.g. entries from today, today and yesterday give rows -1, 0, 1, -1, 2.
        if (day != lastDay) {
            lastDay = day;
            rows.append(-1);
        }
        rows.append(next++);
    }
    return rows;
}

bool HistoryModel::canFetchMore(const QModelIndex &parent) const {
    return !parent.isValid() && !m_complete;
}

void HistoryModel::fetchMore(const QModelIndex &parent) {
    if (!canFetchMore(parent) || m_entries.isEmpty()) return;
    const QList<HistoryStore::Entry> page =
        m_store.entries(m_filter, PageSize, m_entries.constLast().id);
    m_complete = page.size() < PageSize;
    if (page.isEmpty()) return;
    // A local copy of the last day, written back only together with the rows, inside
    // begin/endInsertRows.
    QDate lastDay = m_lastDay;
    const QList<int> rows = rowsFor(page, lastDay);
    const int first = int(m_rows.size());
    beginInsertRows({}, first, first + int(rows.size()) - 1);
    m_entries += page;
    m_rows += rows;
    m_lastDay = lastDay;
    endInsertRows();
}

const HistoryStore::Entry *HistoryModel::entryAt(int row) const {
    if (row < 0 || row >= m_rows.size() || m_rows[row] < 0) return nullptr;
    return &m_entries[m_rows[row]];
}

int HistoryModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    const int row = index.row();
    if (m_rows[row] < 0) {
        if (role == Qt::DisplayRole)
            return HistoryRules::dayCaption(m_entries[m_rows[row + 1]].visited.date(), m_today());
        if (role == Qt::FontRole) return m_headingFont;
        return {};
    }
    const HistoryStore::Entry &entry = m_entries[m_rows[row]];
    switch (role) {
    case Qt::DisplayRole:
        return QStringLiteral("%1   %2  —  %3")
            .arg(entry.visited.toString(QStringLiteral("HH:mm")),
                 entry.title.isEmpty() ? entry.address : entry.title, entry.address);
    case Qt::ToolTipRole:
        return entry.address;
    case AddressRole:
        return entry.address;
    default:
        return {};
    }
}

Qt::ItemFlags HistoryModel::flags(const QModelIndex &index) const {
    // Headings are enabled but not selectable.
    if (!entryAt(index.row())) return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
