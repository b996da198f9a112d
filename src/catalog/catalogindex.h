#pragma once

#include "categorytable.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <sys/types.h>

class CategoryFiles;

// Every entry of the fifty categories (list file, else built-in list), kept
// for finding entries by a piece of their text. A list is read again only
// when its file has changed.
class CatalogIndex {
public:
    struct Match {
        int position = 0; // the category
        int entry = 0;    // in its list
        bool operator==(const Match &) const = default;
        bool operator<(const Match &other) const {
            return position != other.position ? position < other.position : entry < other.entry;
        }
    };

    explicit CatalogIndex(const CategoryFiles &files);

    // The entries that contain `text` in any letter case, by category and
    // then in list order; none for an empty text. A Cyrillic host matches
    // its punycode form too, and the other way round.
    QList<Match> search(const QString &text);
    // The entries that stand for the page at `address`, however each is
    // written (see SiteAddress::key), in the lists as the last search or
    // refresh found them.
    QList<Match> entriesAt(const QString &address);

    QString entry(const Match &match) const;
    int size(int position) const { return int(m_lists.at(position).entries.size()); }

    // Brings every list up to date with its file.
    void refresh();
    // Brings one list that is out of date up to date; false when none was.
    bool refreshOne();

private:
    struct FileStamp {
        bool exists = false;
        ino_t inode = 0; // a new file each time a list is saved
        off_t size = 0;
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp &) const = default;
    };
    struct List {
        bool loaded = false;
        FileStamp stamp;
        QStringList entries;
        // The entries case-folded in UTF-8, each followed by '\n', and where
        // each starts (one more at the end).
        QByteArray folded;
        QList<qsizetype> starts;
        bool hasPunycode = false;
        // By SiteAddress::key, made when first asked for.
        QHash<QString, QList<int>> byAddress;
    };

    static FileStamp stampOf(const QString &path);
    // False when the list was up to date.
    bool update(int position);
    void scan(int position, const QByteArray &needle, QList<Match> &out) const;
    bool contains(const Match &match, const QByteArray &needle) const;
    QList<Match> matchesOf(const QByteArray &needle);
    void forget();

    const CategoryFiles &m_files;
    std::array<List, CategoryTable::Count> m_lists;
    qsizetype m_entryCount = 0;
    int m_punycodeLists = 0;
    // Recent searches: typing on narrows one of them, deleting finds one again.
    struct Recent {
        QByteArray needle;
        QList<Match> matches;
    };
    QList<Recent> m_recent;
};

inline size_t qHash(const CatalogIndex::Match &match, size_t seed = 0) {
    return qHashMulti(seed, match.position, match.entry);
}
