/*
 * Turns the favourites list and the fifteen bookmark slots into folders for a bookmark file, and
 * plans how a file's links come back into them. exportFolders builds one bar folder from the slots
 * in BarOrder and one favourites folder with heading subfolders. planImport works only on a copy
 * of the slots plus a set of address keys, so nothing the caller holds changes until it applies
 * the returned Plan. addressKey is the shared comparison form for every duplicate check, against
 * existing entries and between links of the same file.
 */
#include "bookmarktransfer.h"

#include "browser/addressfixup.h"

#include <QSet>
#include <QUrl>

namespace BookmarkTransfer {
namespace {

// Prefix that marks a favourites entry as a folder heading; exportFolders strips it to get the
// folder's title, so ">>>>News" becomes a folder "News".
const QString kHeading = QStringLiteral(">>>>");
const QString kBarFolder = QStringLiteral("Панель закладок");

// Rejects empty text and any control character first, then keeps only http, https, ftp and file
// addresses, requiring a host for all but file.
bool isWebAddress(const QString &href) {
    if (href.isEmpty()) return false;
    for (QChar c : href)
        if (c.category() == QChar::Other_Control) return false; // one entry per line
    const QUrl url = urlFromAddressText(href);
    if (!url.isValid()) return false;
    static const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                                     QStringLiteral("ftp"), QStringLiteral("file")};
    return schemes.contains(url.scheme()) && (url.scheme() == u"file" || !url.host().isEmpty());
}

// The href is the parsed URL's string form when it is valid, otherwise the text as stored; the
// title is the stored text unchanged.
NetscapeBookmarks::Link linkFor(const QString &address) {
    const QUrl url = urlFromAddressText(address);
    return {url.isValid() ? url.toString() : address, address, {}, false};
}

} // namespace

// An address that does not parse stays as it is, so it still matches only an identical spelling.
QString addressKey(const QString &address) {
    QUrl url = urlFromAddressText(address);
    if (!url.isValid()) return address;
    // "a.ru", "a.ru/" and "a.ru/x/" name what "a.ru/" and "a.ru/x" do.
    if (url.path().isEmpty()) url.setPath(QStringLiteral("/"));
    // NormalizePathSegments folds "." and ".." segments, so "a.ru/x/../y" and "a.ru/y" give one
    // key.
    return url.adjusted(QUrl::StripTrailingSlash | QUrl::NormalizePathSegments)
        .toString(QUrl::FullyEncoded);
}

QList<NetscapeBookmarks::Folder> exportFolders(const QStringList &favourites,
                                               const QString &favouritesName,
                                               const FastUrlModel::States &barSlots) {
    // Marked as the toolbar folder so the file carries PERSONAL_TOOLBAR_FOLDER and a later import
    // sends these links back to the bar; slots with an empty caption are skipped whatever their
    // visibility.
    NetscapeBookmarks::Folder bar{kBarFolder, true, {}, {}};
    for (int slot : FastUrlModel::BarOrder) {
        const QString &caption = barSlots[slot - 1].caption;
        if (!caption.isEmpty()) bar.links.append(linkFor(caption));
    }
    NetscapeBookmarks::Folder chosen{favouritesName, false, {}, {}};
    // Entries before any heading go into the favourites folder itself, later ones into the latest
    // heading's subfolder; blank entries are dropped.
    for (const QString &entry : favourites) {
        if (entry.startsWith(kHeading))
            chosen.folders.append({entry.mid(kHeading.size()), false, {}, {}});
        else if (!entry.trimmed().isEmpty())
            (chosen.folders.isEmpty() ? chosen : chosen.folders.last())
                .links.append(linkFor(entry));
    }
    return {bar, chosen};
}

Plan planImport(const QList<NetscapeBookmarks::Link> &links, const QStringList &favourites,
                const FastUrlModel::States &barSlots) {
    Plan plan;
    // The plan starts from the current slots, so free slots are filled around the taken ones.
    plan.bar = barSlots;
    QSet<QString> known;
    for (const QString &entry : favourites)
        known.insert(addressKey(entry));
    for (const BookmarkSlotState &slot : barSlots)
        if (!slot.caption.isEmpty()) known.insert(addressKey(slot.caption));

    // The iterator lives outside the lambda, so each search resumes where the last stopped; passed
    // slots are already taken, and once it reaches the end every later call returns nullptr at
    // once.
    auto barOrder = FastUrlModel::BarOrder.cbegin();
    const auto freeSlot = [&]() -> BookmarkSlotState * {
        for (; barOrder != FastUrlModel::BarOrder.cend(); ++barOrder) {
            BookmarkSlotState &state = plan.bar[*barOrder - 1];
            if (state.caption.isEmpty()) return &state;
        }
        return nullptr;
    };

    // Checks run in this order: a non-web link counts as notWeb even if it repeats; a new key is
    // recorded before placement, so a second copy in the same file counts as known.
    for (const NetscapeBookmarks::Link &link : links) {
        if (!isWebAddress(link.href)) {
            ++plan.notWeb;
            continue;
        }
        const QString key = addressKey(link.href);
        if (known.contains(key)) {
            ++plan.known;
            continue;
        }
        known.insert(key);
        // A bar link with no free slot counts as barOverflow and falls through to the favourites.
        if (link.onToolbar) {
            if (BookmarkSlotState *slot = freeSlot()) {
                *slot = {true, link.href};
                ++plan.toBar;
                continue;
            }
            ++plan.barOverflow;
        }
        plan.newFavourites.append(link.href);
    }
    return plan;
}

} // namespace BookmarkTransfer
