#include "catalogindex.h"

#include "categoryfiles.h"
#include "siteaddress.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr int kRecentSearches = 16;
const QByteArray kPunycode = QByteArrayLiteral("xn--");

// Where the needle first occurs in the bytes, or -1. memchr finds each place
// of the needle's last byte quickly; the bytes before it are then compared.
// Short needles, the common case while typing, go fastest this way.
qsizetype find(const char *data, qsizetype size, const QByteArray &needle) {
    const qsizetype before = needle.size() - 1;
    const char last = needle.back();
    for (qsizetype at = before; at < size;) {
        const auto *hit = static_cast<const char *>(std::memchr(data + at, last, size - at));
        if (!hit) return -1;
        const qsizetype end = hit - data;
        if (std::memcmp(hit - before, needle.constData(), before) == 0) return end - before;
        at = end + 1;
    }
    return -1;
}

} // namespace

CatalogIndex::CatalogIndex(const CategoryFiles &files) : m_files(files) {}

CatalogIndex::FileStamp CatalogIndex::stampOf(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return {true, st.st_ino, st.st_size,
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

bool CatalogIndex::update(int position) {
    const FileStamp stamp = stampOf(m_files.listPath(position));
    List &list = m_lists[position];
    if (list.loaded && list.stamp == stamp) return false;
    list.loaded = true;
    list.stamp = stamp;
    list.entries = m_files.entries(position).entries;
    list.folded.clear();
    list.starts.clear();
    list.starts.reserve(list.entries.size() + 1);
    for (const QString &entry : std::as_const(list.entries)) {
        list.starts.append(list.folded.size());
        list.folded += entry.toCaseFolded().toUtf8();
        list.folded += '\n';
    }
    list.starts.append(list.folded.size());
    list.hasPunycode = find(list.folded.constData(), list.folded.size(), kPunycode) >= 0;
    list.byAddress.clear();
    m_entryCount = 0;
    m_punycodeLists = 0;
    for (const List &each : m_lists) {
        m_entryCount += each.entries.size();
        m_punycodeLists += each.hasPunycode ? 1 : 0;
    }
    forget();
    return true;
}

void CatalogIndex::refresh() {
    for (int position = 0; position < CategoryTable::Count; ++position)
        update(position);
}

bool CatalogIndex::refreshOne() {
    for (int position = 0; position < CategoryTable::Count; ++position)
        if (update(position)) return true;
    return false;
}

void CatalogIndex::forget() {
    m_recent.clear();
}

QString CatalogIndex::entry(const Match &match) const {
    return m_lists.at(match.position).entries.value(match.entry);
}

QList<CatalogIndex::Match> CatalogIndex::search(const QString &text) {
    refresh();
    // UTF-8 is searched byte by byte: a whole character only ever matches
    // whole characters.
    const QByteArray needle = text.toCaseFolded().toUtf8();
    if (needle.isEmpty() || needle.contains('\n')) return {};
    QList<Match> matches = matchesOf(needle);

    // A host typed in one script finds it written in the other. Unicode
    // hosts are matched as written, so their punycode form is only looked
    // for where some list has one.
    const QString other = SiteAddress::otherScript(text);
    const bool typedPunycode = needle.contains(kPunycode);
    if (other.isEmpty() || (!typedPunycode && m_punycodeLists == 0)) return matches;
    const QList<Match> more = matchesOf(other.toCaseFolded().toUtf8());
    if (more.isEmpty()) return matches;
    QList<Match> both;
    both.reserve(matches.size() + more.size());
    std::set_union(matches.cbegin(), matches.cend(), more.cbegin(), more.cend(),
                   std::back_inserter(both));
    return both;
}

QList<CatalogIndex::Match> CatalogIndex::matchesOf(const QByteArray &needle) {
    // The fewest matches of an earlier search whose text this one contains.
    const Recent *base = nullptr;
    for (const Recent &recent : std::as_const(m_recent)) {
        if (recent.needle == needle) return recent.matches;
        if (needle.contains(recent.needle) &&
            (!base || recent.matches.size() < base->matches.size()))
            base = &recent;
    }
    QList<Match> matches;
    // Entry by entry costs more than one pass over all the text once an
    // earlier search found many.
    if (base && base->matches.size() * 8 < m_entryCount) {
        for (const Match &match : base->matches)
            if (contains(match, needle)) matches.append(match);
    } else {
        for (int position = 0; position < CategoryTable::Count; ++position)
            scan(position, needle, matches);
    }
    if (m_recent.size() >= kRecentSearches) m_recent.removeFirst();
    m_recent.append({needle, matches});
    return matches;
}

QList<CatalogIndex::Match> CatalogIndex::entriesAt(const QString &address) {
    const QString key = SiteAddress::key(address);
    QList<Match> out;
    if (key.isEmpty()) return out;
    for (int position = 0; position < CategoryTable::Count; ++position) {
        List &list = m_lists[position];
        if (list.byAddress.isEmpty() && !list.entries.isEmpty()) {
            for (int entry = 0; entry < list.entries.size(); ++entry)
                list.byAddress[SiteAddress::key(list.entries[entry])].append(entry);
        }
        for (int entry : list.byAddress.value(key))
            out.append({position, entry});
    }
    return out;
}

void CatalogIndex::scan(int position, const QByteArray &needle, QList<Match> &out) const {
    // One pass over the whole list; an entry counts once.
    const List &list = m_lists[position];
    const char *const data = list.folded.constData();
    const qsizetype size = list.folded.size();
    qsizetype from = 0;
    int entry = 0;
    while (from < size) {
        const qsizetype found = find(data + from, size - from, needle);
        if (found < 0) break;
        const qsizetype at = from + found;
        while (list.starts[entry + 1] <= at)
            ++entry;
        out.append({position, entry});
        from = list.starts[++entry];
    }
}

bool CatalogIndex::contains(const Match &match, const QByteArray &needle) const {
    const List &list = m_lists[match.position];
    const qsizetype start = list.starts[match.entry];
    return find(list.folded.constData() + start, list.starts[match.entry + 1] - start - 1,
                needle) >= 0;
}
