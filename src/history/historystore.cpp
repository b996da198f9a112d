/*
 * Keeps the visit history in an SQLite file through Qt SQL. There is one table of addresses with
 * title, last visit time and visit count, plus an FTS5 index over title and address that triggers
 * keep in step. Each store uses a connection under its own name and opens it on the first call
 * that needs it; open is tried only once, and a failure's message is kept in m_error. Ids grow
 * with each visit, so ordering by id gives newest first and lets entries() page down from a given
 * id.
 */
#include "historystore.h"

#include <QAtomicInteger>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <limits>

namespace {

// A counter that gives each store and each driver load a connection name of its own.
QAtomicInteger<int> g_connections;

// A null string binds as NULL.
QString text(const QString &value) {
    // The title column is NOT NULL, so a null string becomes an empty one, which addVisit's nullif
    // then treats as no title.
    return value.isNull() ? QStringLiteral("") : value;
}

HistoryStore::Entry entryOf(const QSqlQuery &query) {
    HistoryStore::Entry entry;
    entry.id = query.value(0).toLongLong();
    entry.address = query.value(1).toString();
    entry.title = query.value(2).toString();
    // Visit times are stored as milliseconds since the epoch.
    entry.visited = QDateTime::fromMSecsSinceEpoch(query.value(3).toLongLong());
    entry.visits = query.value(4).toInt();
    return entry;
}

QList<HistoryStore::Entry> collect(QSqlQuery &query) {
    QList<HistoryStore::Entry> entries;
    // A failed query yields an empty list, with no error recorded.
    if (!query.exec()) return entries;
    while (query.next())
        entries.append(entryOf(query));
    return entries;
}

} // namespace

HistoryStore::HistoryStore(QString path)
    : m_path(std::move(path)),
      m_connection(QStringLiteral("history%1").arg(g_connections.fetchAndAddRelaxed(1))) {}

HistoryStore::~HistoryStore() {
    // The connection exists only if open() ran.
    if (!m_tried) return;
    {
        // The handle lives in its own block so it is gone before removeDatabase, which expects no
        // copy of the connection to be in use.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void HistoryStore::loadDriver() {
    // Adding a connection under a throwaway name makes Qt load the QSQLITE driver; the connection
    // is removed at once and nothing is opened.
    const QString connection = QStringLiteral("driver%1").arg(g_connections.fetchAndAddRelaxed(1));
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    QSqlDatabase::removeDatabase(connection);
}

bool HistoryStore::open() {
    // The first result holds for the store's lifetime; later calls do not retry.
    if (m_tried) return m_open;
    m_tried = true;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(m_path);
    if (!db.open()) {
        m_error = db.lastError().text();
        return false;
    }
    // One writer, this program: the journal beside it is enough, and a
    // visit costs no sync of the whole file.
    m_open = exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
             exec(QStringLiteral("PRAGMA synchronous=NORMAL")) && createSchema();
    return m_open;
}

bool HistoryStore::exec(const QString &sql) {
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (query.exec(sql)) return true;
    m_error = query.lastError().text();
    return false;
}

// history_changed also fires on updates of id, because addVisit renumbers rows and the text index
// is keyed by rowid.
bool HistoryStore::createSchema() {
    // The text index reads its words from the table; the triggers keep it in
    // step. Short prefixes have their own index: the first letters typed
    // match most of the history.
    return exec(QStringLiteral("CREATE TABLE IF NOT EXISTS history("
                               "id INTEGER PRIMARY KEY, address TEXT NOT NULL UNIQUE, "
                               "title TEXT NOT NULL DEFAULT '', visited INTEGER NOT NULL, "
                               "visits INTEGER NOT NULL DEFAULT 1)")) &&
           exec(QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS history_text USING fts5("
                               "title, address, content='history', content_rowid='id', "
                               "tokenize='unicode61 remove_diacritics 2', prefix='1 2 3 4')")) &&
           exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS history_added AFTER INSERT ON "
                               "history BEGIN INSERT INTO history_text(rowid, title, address) "
                               "VALUES (new.id, new.title, new.address); END")) &&
           exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS history_removed AFTER DELETE ON "
                               "history BEGIN INSERT INTO history_text(history_text, rowid, "
                               "title, address) VALUES ('delete', old.id, old.title, "
                               "old.address); END")) &&
           exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS history_changed AFTER UPDATE OF "
                               "id, title, address ON history BEGIN "
                               "INSERT INTO history_text(history_text, rowid, title, address) "
                               "VALUES ('delete', old.id, old.title, old.address); "
                               "INSERT INTO history_text(rowid, title, address) "
                               "VALUES (new.id, new.title, new.address); END"));
}

void HistoryStore::addVisit(const QString &address, const QString &title, const QDateTime &when) {
    if (address.isEmpty() || !open()) return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // A new id makes the address the newest row.
    QSqlQuery update(db);
    // E.g. revisiting the page with id 5 when the highest id is 12 makes it id 13, counts one more
    // visit, and keeps the old title if the new one is empty.
    update.prepare(QStringLiteral(
        "UPDATE history SET id = (SELECT max(id) + 1 FROM history), visited = ?, "
        "visits = visits + 1, title = coalesce(nullif(?, ''), title) WHERE address = ?"));
    update.addBindValue(when.toMSecsSinceEpoch());
    update.addBindValue(text(title));
    update.addBindValue(address);
    if (!update.exec()) {
        m_error = update.lastError().text();
        return;
    }
    // No row changed means the address is new, so it is inserted with one visit; the UNIQUE
    // address column keeps it to one row.
    if (update.numRowsAffected() > 0) return;
    QSqlQuery insert(db);
    insert.prepare(
        QStringLiteral("INSERT INTO history(address, title, visited, visits) VALUES (?, ?, ?, 1)"));
    insert.addBindValue(address);
    insert.addBindValue(text(title));
    insert.addBindValue(when.toMSecsSinceEpoch());
    if (!insert.exec()) m_error = insert.lastError().text();
}

void HistoryStore::setTitle(const QString &address, const QString &title) {
    if (address.isEmpty() || title.isEmpty() || !open()) return;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    // IS NOT skips rows whose title already equals the new one, so an unchanged title fires no
    // trigger.
    query.prepare(
        QStringLiteral("UPDATE history SET title = ? WHERE address = ? AND title IS NOT ?"));
    query.addBindValue(title);
    query.addBindValue(address);
    query.addBindValue(title);
    if (!query.exec()) m_error = query.lastError().text();
}

// E.g. "news site.ru" gives "news"* "site"* "ru"*: each word is quoted and taken as a prefix, and
// FTS5 requires all of them. Text with no letters or digits gives an empty string.
QString HistoryStore::matchExpression(const QString &text) {
    // The words as the index's tokenizer sees them: runs of letters and digits.
    QStringList words;
    QString word;
    const auto flush = [&] {
        if (!word.isEmpty()) words << u'"' + word + QStringLiteral("\"*");
        word.clear();
    };
    for (QChar c : text) {
        // Combining marks stay in the word, so accented letters are not split.
        if (c.isLetterOrNumber() || c.isMark())
            word += c;
        else
            flush();
    }
    flush();
    return words.join(u' ');
}

QList<HistoryStore::Entry> HistoryStore::entries(const QString &filter, int limit,
                                                 qint64 beforeId) {
    if (!open()) return {};
    // A beforeId of 0 or less starts from the newest entry.
    const qint64 before = beforeId > 0 ? beforeId : std::numeric_limits<qint64>::max();
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    const QString match = matchExpression(filter);
    // Without words the filter is ignored and the whole table is paged.
    if (match.isEmpty()) {
        query.prepare(QStringLiteral("SELECT id, address, title, visited, visits FROM history "
                                     "WHERE id < ? ORDER BY id DESC LIMIT ?"));
    } else {
        // The index is searched newest first and cut to limit before the join; the bound values
        // follow the placeholders in order: match, before, limit.
        query.prepare(QStringLiteral(
            "SELECT h.id, h.address, h.title, h.visited, h.visits FROM history h JOIN "
            "(SELECT rowid AS r FROM history_text WHERE history_text MATCH ? AND rowid < ? "
            "ORDER BY rowid DESC LIMIT ?) m ON h.id = m.r ORDER BY h.id DESC"));
        query.addBindValue(match);
    }
    query.addBindValue(before);
    query.addBindValue(limit);
    return collect(query);
}

QList<HistoryStore::Entry> HistoryStore::suggestions(const QString &text, int limit, int pool) {
    const QString match = matchExpression(text);
    // Of the pool newest matches, the limit most visited are returned, newer first among equal
    // counts.
    if (match.isEmpty() || !open()) return {};
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral(
        "SELECT h.id, h.address, h.title, h.visited, h.visits FROM history h JOIN "
        "(SELECT rowid AS r FROM history_text WHERE history_text MATCH ? "
        "ORDER BY rowid DESC LIMIT ?) m ON h.id = m.r ORDER BY h.visits DESC, h.id DESC LIMIT ?"));
    query.addBindValue(match);
    query.addBindValue(pool);
    query.addBindValue(limit);
    return collect(query);
}

QList<HistoryStore::Entry> HistoryStore::titled(const QString &text, int limit) {
    const QString match = matchExpression(text);
    if (match.isEmpty() || !open()) return {};
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(
        QStringLiteral("SELECT h.id, h.address, h.title, h.visited, h.visits FROM history h JOIN "
                       "(SELECT rowid AS r FROM history_text WHERE history_text MATCH ? "
                       "ORDER BY rowid DESC LIMIT ?) m ON h.id = m.r ORDER BY h.id DESC"));
    // A column filter restricts the match to titles.
    query.addBindValue(QStringLiteral("title : (%1)").arg(match));
    query.addBindValue(limit);
    return collect(query);
}

void HistoryStore::remove(const QStringList &addresses) {
    if (addresses.isEmpty() || !open()) return;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    // All deletes run in one transaction and commit together; the one prepared query is rebound
    // for each address.
    db.transaction();
    QSqlQuery query(db);
    query.prepare(QStringLiteral("DELETE FROM history WHERE address = ?"));
    for (const QString &address : addresses) {
        query.bindValue(0, address);
        query.exec();
    }
    db.commit();
}

void HistoryStore::clear() {
    if (!open()) return;
    // Dropped whole rather than row by row through the index's triggers, and
    // the freed pages wiped from the file.
    exec(QStringLiteral("DROP TABLE IF EXISTS history_text"));
    exec(QStringLiteral("DROP TABLE IF EXISTS history"));
    // The schema is made again at once, so the store goes on working without reopening; VACUUM
    // then shrinks the file.
    createSchema();
    exec(QStringLiteral("VACUUM"));
}
