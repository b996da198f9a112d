#include "catalogindex.h"

#include "categoryfiles.h"

#include <QFile>
#include <QStringMatcher>
#include <sys/stat.h>

CatalogIndex::CatalogIndex(const CategoryFiles &files) : m_files(files) {}

CatalogIndex::FileStamp CatalogIndex::stampOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_ino, st.st_size,
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

void CatalogIndex::refresh() {
    bool changed = false;
    for (int position = 0; position < CategoryTable::Count; ++position) {
        const FileStamp stamp = stampOf(m_files.listPath(position));
        const List &list = m_lists[position];
        if (list.loaded && list.stamp == stamp) continue;
        load(position, stamp);
        changed = true;
    }
    if (changed) {
        m_lastNeedle.clear();
        m_lastMatches.clear();
    }
}

void CatalogIndex::load(int position, const FileStamp &stamp) {
    List &list = m_lists[position];
    list.loaded = true;
    list.stamp = stamp;
    list.entries = m_files.entries(position).entries;
    list.folded.clear();
    list.starts.clear();
    list.starts.reserve(list.entries.size() + 1);
    for (const QString &entry : list.entries) {
        list.starts.append(list.folded.size());
        list.folded += entry.toCaseFolded();
        list.folded += u'\n';
    }
    list.starts.append(list.folded.size());
}

QString CatalogIndex::entry(const Match &match) const {
    return m_lists.at(match.position).entries.value(match.entry);
}

QList<CatalogIndex::Match> CatalogIndex::search(const QString &text) {
    refresh();
    const QString needle = text.toCaseFolded();
    QList<Match> matches;
    if (needle.isEmpty() || needle.contains(u'\n')) return matches;
    if (!m_lastNeedle.isEmpty() && needle.contains(m_lastNeedle)) {
        // Whatever holds the longer text holds the shorter one.
        for (const Match &match : std::as_const(m_lastMatches))
            if (contains(match, needle)) matches.append(match);
    } else {
        for (int position = 0; position < CategoryTable::Count; ++position)
            scan(position, needle, matches);
    }
    m_lastNeedle = needle;
    m_lastMatches = matches;
    return matches;
}

void CatalogIndex::scan(int position, const QString &needle, QList<Match> &out) const {
    // One pass over the whole folded list; an entry counts once.
    const List &list = m_lists[position];
    const QStringMatcher matcher(needle);
    qsizetype from = 0;
    int entry = 0;
    while ((from = matcher.indexIn(list.folded, from)) >= 0) {
        while (list.starts[entry + 1] <= from)
            ++entry;
        out.append({position, entry});
        from = list.starts[entry + 1];
        ++entry;
        if (entry >= list.entries.size()) break;
    }
}

bool CatalogIndex::contains(const Match &match, const QString &needle) const {
    const List &list = m_lists[match.position];
    const qsizetype start = list.starts[match.entry];
    return QStringView(list.folded)
        .mid(start, list.starts[match.entry + 1] - start - 1)
        .contains(needle);
}
