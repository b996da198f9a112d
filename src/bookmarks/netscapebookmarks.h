#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The bookmark file every browser exports and imports: HTML with a
// <!DOCTYPE NETSCAPE-Bookmark-file-1> line, folders as <H3> titles followed
// by a <DL> list, links as <A HREF>.
namespace NetscapeBookmarks {

struct Link {
    QString href;
    QString title;
    QStringList folders;    // from the outermost
    bool onToolbar = false; // inside the folder marked as the browser's bookmarks bar
};

struct ReadResult {
    bool ok = false;
    QList<Link> links; // in file order
    QString error;     // for the user, in Russian, with the line
};

// Tags and attribute names in any case and order, entities, comments, folders
// at any depth. A file that is no bookmark file or is cut short or broken is
// refused as a whole.
ReadResult read(const QString &html);

struct Folder {
    QString title;
    bool toolbar = false; // the bookmarks bar
    QList<Link> links;
    QList<Folder> folders; // after the links
};

// A complete file holding the folders at its top level.
QString write(const QList<Folder> &folders);

} // namespace NetscapeBookmarks
