#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The pages visited in the tabs, one row per address with its title, the
// time of its last visit and how often it was visited, in SQLite with a
// full-text index over titles and addresses. The database opens on first use,
// so a start never waits for it. Every query is bounded: a row's id grows with
// each visit, so the newest rows come first from the index itself.
class HistoryStore {
public:
    struct Entry {
        qint64 id = 0;
        QString address;
        QString title;
        QDateTime visited;
        int visits = 0;
    };

    explicit HistoryStore(QString path);
    ~HistoryStore();
    HistoryStore(const HistoryStore &) = delete;
    HistoryStore &operator=(const HistoryStore &) = delete;

    // False when the database cannot be opened; every call then does nothing.
    bool open();
    bool isOpen() const { return m_open; }
    QString lastError() const { return m_error; }

    // A visit now (or at `when`): a known address counts one more and becomes
    // the newest; an empty title keeps the one it had.
    void addVisit(const QString &address, const QString &title,
                  const QDateTime &when = QDateTime::currentDateTime());
    // A page's later title.
    void setTitle(const QString &address, const QString &title);

    // The newest entries whose title or address has words starting with the
    // words of `filter` (all entries for an empty one), older than `beforeId`
    // when it is given, at most `limit`.
    QList<Entry> entries(const QString &filter, int limit, qint64 beforeId = 0);
    // At most `limit` entries for the address bar: the most visited first, then
    // the newest, picked among the newest `pool` that match.
    QList<Entry> suggestions(const QString &text, int limit, int pool = 400);

    // The newest entries whose title alone has words starting with the
    // words of `text`, at most `limit`; none for a text without words.
    QList<Entry> titled(const QString &text, int limit);

    // By address: an entry revisited meanwhile has a new id.
    void remove(const QStringList &addresses);
    void clear();

    // The words of `text` as a full-text query of word prefixes; empty when
    // it has no word.
    static QString matchExpression(const QString &text);

    // Loads the database driver and its library without opening anything,
    // so that a thread of its own can do it ahead of the first open().
    static void loadDriver();

private:
    bool exec(const QString &sql);
    bool createSchema();

    QString m_path;
    QString m_connection;
    bool m_open = false;
    bool m_tried = false;
    QString m_error;
};
