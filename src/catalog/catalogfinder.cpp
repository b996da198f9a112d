/*
 * Ranks catalogue entries for a filter text. Text matches come from the index; from two characters
 * on, a category whose shown name has a word starting with the text, and an entry whose visited
 * page had a matching title, lift its category's rank. Categories are then listed by their best
 * rank. A name match lists every entry; other categories list title matches first, then the
 * remaining text matches. Texts that found no title are remembered, so longer texts starting with
 * them skip the title lookup until forgetTitles.
 */
#include "catalogfinder.h"

#include <algorithm>
#include <array>

namespace {

// How many untitled texts are remembered; the oldest is dropped first.
constexpr int kUntitledKept = 16;

} // namespace

CatalogFinder::CatalogFinder(CatalogIndex &index, CategoryName categoryName)
    : m_index(index), m_categoryName(std::move(categoryName)) {}

bool CatalogFinder::knownUntitled(const QString &text) const {
    // For example, once "gol" found no title, "golf" skips the lookup; letter case is ignored.
    for (const QString &earlier : m_untitled)
        if (text.startsWith(earlier, Qt::CaseInsensitive)) return true;
    return false;
}

bool CatalogFinder::nameMatches(const QString &name, const QString &text) {
    if (text.isEmpty()) return false;
    // Each occurrence is tried in turn. It counts only at the name's start or after a non-letter,
    // non-digit: "news" matches "World news" but not "Goodnews".
    for (qsizetype from = 0;; ++from) {
        from = name.indexOf(text, from, Qt::CaseInsensitive);
        if (from < 0) return false;
        if (from == 0 || !name[from - 1].isLetterOrNumber()) return true;
    }
}

CatalogFinder::Result CatalogFinder::find(const QString &text) {
    Result result;
    const QList<CatalogIndex::Match> byText = m_index.search(text);
    // Too short for names and titles: the text matches stand in the index's own order.
    if (text.size() < MeaningFrom) {
        result.matches = byText;
        return result;
    }

    enum Rank { ByName, ByTitle, ByText, Unfound };
    std::array<Rank, CategoryTable::Count> rank;
    rank.fill(Unfound);
    bool meaning = false;
    for (int position = 0; position < CategoryTable::Count; ++position) {
        if (m_index.size(position) > 0 && nameMatches(m_categoryName(position), text)) {
            rank[position] = ByName;
            meaning = true;
        }
    }
    if (m_titles && !knownUntitled(text)) {
        const QList<KnownTitle> pages = m_titles(text, TitleLimit);
        if (pages.isEmpty()) {
            // Typing on only narrows the words: no need to ask again.
            if (m_untitled.size() >= kUntitledKept) m_untitled.removeFirst();
            m_untitled.append(text);
        }
        for (const KnownTitle &page : pages) {
            for (const CatalogIndex::Match &match : m_index.entriesAt(page.address)) {
                if (result.titles.contains(match)) continue; // the newest title
                result.titles.insert(match, page.title);
                // The enum's order makes std::min keep the better rank: ByName beats ByTitle beats
                // ByText.
                rank[match.position] = std::min(rank[match.position], ByTitle);
                meaning = true;
            }
        }
    }
    if (!meaning) {
        result.matches = byText; // the common case, without a copy
        return result;
    }

    // Where each category's text matches are.
    std::array<qsizetype, CategoryTable::Count + 1> firstOf;
    qsizetype at = 0;
    // byText is ordered by category, so category p's matches are firstOf[p] up to firstOf[p+1].
    // For positions {0,0,2}, firstOf is 0,2,2,3.
    for (int position = 0; position <= CategoryTable::Count; ++position) {
        while (at < byText.size() && byText[at].position < position)
            ++at;
        firstOf[position] = at;
        if (position < CategoryTable::Count && at < byText.size() &&
            byText[at].position == position)
            rank[position] = std::min(rank[position], ByText);
    }

    std::array<int, CategoryTable::Count> order;
    for (int position = 0; position < CategoryTable::Count; ++position)
        order[position] = position;
    // Stable, so categories of equal rank keep catalogue order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return rank[a] < rank[b]; });

    QList<CatalogIndex::Match> titled = result.titles.keys();
    std::sort(titled.begin(), titled.end());
    QList<CatalogIndex::Match> &out = result.matches;
    out.reserve(byText.size());
    for (int position : order) {
        // Unfound categories sort last, so none after this one has matches.
        if (rank[position] == Unfound) break;
        if (rank[position] == ByName) {
            for (int entry = 0; entry < m_index.size(position); ++entry)
                out.append({position, entry});
            continue;
        }
        // titled is sorted, so this category's title matches form one run starting at {position,
        // 0}.
        const auto title =
            std::lower_bound(titled.cbegin(), titled.cend(), CatalogIndex::Match{position, 0});
        auto titleEnd = title;
        while (titleEnd != titled.cend() && titleEnd->position == position)
            ++titleEnd;
        out.append(QList<CatalogIndex::Match>(title, titleEnd));
        for (qsizetype i = firstOf[position]; i < firstOf[position + 1]; ++i)
            if (!result.titles.contains(byText[i])) out.append(byText[i]);
    }
    return result;
}
