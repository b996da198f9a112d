#pragma once

#include "catalogindex.h"

#include <QHash>
#include <functional>

// Finds catalogue entries by what they are: the name of their category, the
// title their page had when it was visited, or their own text. Categories
// whose name matches come first with every entry, then those with entries
// found by a page's title, then those found by the text alone; within a
// category, title matches lead.
class CatalogFinder {
public:
    struct KnownTitle {
        QString address;
        QString title;
    };
    using CategoryName = std::function<QString(int position)>;
    // Pages whose title has words starting with the words of `text`, newest
    // first, at most `limit`.
    using PageTitles = std::function<QList<KnownTitle>(const QString &text, int limit)>;

    struct Result {
        // Each category's entries together, best category first.
        QList<CatalogIndex::Match> matches;
        // The entries found by their page's title, with that title.
        QHash<CatalogIndex::Match, QString> titles;
    };

    // Names and titles are matched from this many characters on: a single
    // letter starts a word of nearly every name and title.
    static constexpr int MeaningFrom = 2;
    static constexpr int TitleLimit = 500;

    CatalogFinder(CatalogIndex &index, CategoryName categoryName);
    void setPageTitles(PageTitles titles) { m_titles = std::move(titles); }
    // Pages visited since may have titles that an earlier search found none for.
    void forgetTitles() { m_untitled.clear(); }

    Result find(const QString &text);

    // `text` begins a word of `name`, in any letter case.
    static bool nameMatches(const QString &name, const QString &text);

private:
    // An earlier text that this one starts with found no title.
    bool knownUntitled(const QString &text) const;

    CatalogIndex &m_index;
    CategoryName m_categoryName;
    PageTitles m_titles;
    QStringList m_untitled; // texts that found no title, newest last
};
