#pragma once

#include "fasturlmodel.h"
#include "netscapebookmarks.h"

#include <QStringList>

// How the favourites and the bookmark slots go into a bookmark file and how
// a file's links come back into them.
namespace BookmarkTransfer {

// The bookmarks bar (the slots in bar order) and the favourites under their
// category's name; a ">>>>Heading" entry of the favourites starts a folder of
// that name holding the entries after it.
QList<NetscapeBookmarks::Folder> exportFolders(const QStringList &favourites,
                                               const QString &favouritesName,
                                               const FastUrlModel::States &bar);

struct Plan {
    QStringList newFavourites; // to be added after the favourites
    FastUrlModel::States bar;  // the slots afterwards
    int toBar = 0;             // links given a free slot
    int barOverflow = 0;       // bar links without a free slot, gone to the favourites
    int known = 0;             // addresses the favourites or the bar hold already
    int notWeb = 0;            // no address a tab can open (scripts, browser queries)
    bool changesNothing() const { return newFavourites.isEmpty() && toBar == 0; }
};

// Links of the file's bookmarks bar take the free slots in bar order, as the
// add dialog fills them; every other link (and a bar link without a free
// slot) goes after the favourites. An address already present is skipped.
Plan planImport(const QList<NetscapeBookmarks::Link> &links, const QStringList &favourites,
                const FastUrlModel::States &bar);

// The form of an address that two spellings of it share ("a.ru" and
// "http://a.ru/").
QString addressKey(const QString &address);

} // namespace BookmarkTransfer
