#pragma once

#include "historystore.h"

#include <QAbstractListModel>
#include <QDate>
#include <QFont>
#include <functional>

// The history window's rows: the entries that match the filter, newest
// first, under a heading for each day. Rows are read a page at a time as the
// view scrolls, so a long history costs no more than a short one.
class HistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { AddressRole = Qt::UserRole };
    static constexpr int PageSize = 100;

    explicit HistoryModel(HistoryStore &store, QObject *parent = nullptr);

    // Reads the first page again for this filter.
    void setFilter(const QString &filter);
    void reload() { setFilter(m_filter); }
    QString filter() const { return m_filter; }

    // The entry a row shows; none for a heading.
    const HistoryStore::Entry *entryAt(int row) const;
    // The day "today" is (tests move it).
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    // The rows of a page that follows the entries read so far, with a
    // heading where the day changes.
    QList<int> rowsFor(const QList<HistoryStore::Entry> &page, QDate &lastDay) const;

    HistoryStore &m_store;
    std::function<QDate()> m_today;
    QString m_filter;
    QList<HistoryStore::Entry> m_entries;
    // Per row: an index into m_entries, or -1 for a heading (its day is the next row's).
    QList<int> m_rows;
    QDate m_lastDay;
    bool m_complete = true;
    QFont m_headingFont;
};
