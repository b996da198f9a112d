/*
 * Wires the bookmark import and export menu items to bookmark files in the Netscape HTML format.
 * Export reads the favourites list through FavouritesAccess, combines it with the bar's slot
 * states via BookmarkTransfer, writes the file atomically and reports the counts. Import decodes
 * and parses the file, plans it against the current favourites and bar, then appends the new
 * favourites to the list file before it replaces the bar's states, so a failed write leaves both
 * unchanged. Each step that fails shows a message and returns false.
 */
#include "bookmarkexchange.h"

#include "bookmarktransfer.h"
#include "common/atomicfile.h"
#include "common/textcodec.h"
#include "ui/filedialog.h"
#include "ui/mainwindowapi.h"
#include "ui/messagebox.h"

#include <QDir>
#include <QFile>
#include <QMenu>

namespace {

// Appended to a list-file error so the user learns that the import stopped.
const QString kNotImported = QStringLiteral("\nЗакладки не импортированы.");

// Paths are shown to the user with the platform's separators.
QString shown(const QString &path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

BookmarkExchange::BookmarkExchange(MainWindowApi &main, FavouritesAccess favourites,
                                   FastUrlModel &bookmarks, QObject *parent)
    : QObject(parent), m_main(main), m_favourites(std::move(favourites)), m_bookmarks(bookmarks),
      m_folder(QDir::homePath()) {}

void BookmarkExchange::addToMenu(QMenu *menu) {
    QAction *import = menu->addAction(QStringLiteral("Импортировать закладки из файла HTML..."),
                                      this, &BookmarkExchange::importClick);
    import->setObjectName(QStringLiteral("actImportBookmarks"));
    QAction *exportAction =
        menu->addAction(QStringLiteral("Экспортировать закладки в файл HTML..."), this,
                        &BookmarkExchange::exportClick);
    exportAction->setObjectName(QStringLiteral("actExportBookmarks"));
}

// One dialog for both directions: save picks the dialog's name, title and save mode, and m_folder
// is handed to askFilePath as the starting place; callers treat an empty path as nothing to do.
QString BookmarkExchange::askFile(bool save) {
    FileQuestion question;
    question.name =
        save ? QStringLiteral("dlgExportBookmarks") : QStringLiteral("dlgImportBookmarks");
    question.title = save ? ExportTitle : ImportTitle;
    question.save = save;
    question.filters = {QStringLiteral("Закладки HTML (*.html *.htm)"),
                        QStringLiteral("Все файлы (*)")};
    question.suggestedName = QStringLiteral("bookmarks.html");
    return askFilePath(m_main.mainWidget(), question, m_folder);
}

void BookmarkExchange::exportClick() {
    const QString path = askFile(true);
    if (!path.isEmpty()) exportTo(path);
}

void BookmarkExchange::importClick() {
    const QString path = askFile(false);
    if (!path.isEmpty()) importFrom(path);
}

bool BookmarkExchange::exportTo(const QString &path) {
    QStringList favourites;
    QString error;
    // The favourites are read first; if that fails, no file is written.
    if (!m_favourites.read(&favourites, &error)) {
        showInformation(m_main.mainWidget(), error);
        return false;
    }
    const QList<NetscapeBookmarks::Folder> folders =
        BookmarkTransfer::exportFolders(favourites, m_favourites.name(), m_bookmarks.states());
    if (!writeFileAtomically(path, NetscapeBookmarks::write(folders).toUtf8(), &error)) {
        showWriteFailure(m_main.mainWidget(), path, error, FileErrors::Kind::File);
        return false;
    }
    // Relies on exportFolders giving the bar first and the chosen category last; the list must not
    // be empty, and with a single folder both names refer to it.
    const NetscapeBookmarks::Folder &bar = folders.first(), &chosen = folders.last();
    // Counts the category's own links plus those one level down: 3 links and sections of 2 and 4
    // give 9; deeper folders are not counted.
    qsizetype exported = chosen.links.size();
    for (const NetscapeBookmarks::Folder &section : chosen.folders)
        exported += section.links.size();
    showInformation(m_main.mainWidget(),
                    QStringLiteral("Закладки сохранены в файл \"%1\".\nПанель закладок: %2\n"
                                   "\"%3\": %4")
                        .arg(shown(path))
                        .arg(bar.links.size())
                        .arg(chosen.title)
                        .arg(exported));
    return true;
}

bool BookmarkExchange::importFrom(const QString &path) {
    QWidget *parent = m_main.mainWidget();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showInformation(parent, FileErrors::readFailed(path, file.errorString()));
        return false;
    }
    // Decoded with whatever encoding decodeText detects; a parse failure returns before the list
    // or the bar is touched.
    const NetscapeBookmarks::ReadResult read =
        NetscapeBookmarks::read(decodeText(file.readAll()).text);
    if (!read.ok) {
        showInformation(parent, QStringLiteral("Закладки из файла \"%1\" не импортированы: %2.\n"
                                               "Ничего не изменено.")
                                    .arg(shown(path), read.error));
        return false;
    }

    QStringList favourites;
    QString message;
    // Read only after the file parsed, so a bad file never reaches the list file.
    if (!m_favourites.read(&favourites, &message)) {
        showInformation(parent, message + kNotImported);
        return false;
    }
    const BookmarkTransfer::Plan plan =
        BookmarkTransfer::planImport(read.links, favourites, m_bookmarks.states());
    // Read once and used in both the report and the overflow line.
    const QString favouritesName = m_favourites.name();
    QString skipped;
    // Each skip line appears only when its count is above zero, and the lines go into both the
    // no-change message and the final report.
    if (plan.known > 0) skipped += QStringLiteral("\nУже были: %1").arg(plan.known);
    if (plan.notWeb > 0)
        skipped += QStringLiteral("\nПропущено (не адреса сайтов): %1").arg(plan.notWeb);
    // Nothing to add: returns false before anything is written.
    if (plan.changesNothing()) {
        showInformation(parent, QStringLiteral("В файле \"%1\" нет новых закладок. Ничего не "
                                               "изменено.%2")
                                    .arg(shown(path), skipped));
        return false;
    }
    // The file first: if it cannot be written, the bar stays as it was too.
    if (!plan.newFavourites.isEmpty() && !m_favourites.append(plan.newFavourites, &message)) {
        showInformation(parent, message + kNotImported);
        return false;
    }
    // Replaces the whole bar with the planned states; this runs even when no favourite was new.
    m_bookmarks.setStates(plan.bar);

    QString report = QStringLiteral("Закладки импортированы из файла \"%1\".\n"
                                    "Добавлено на панель закладок: %2\nДобавлено в \"%3\": %4")
                         .arg(shown(path))
                         .arg(plan.toBar)
                         .arg(favouritesName)
                         .arg(plan.newFavourites.size());
    // Bookmarks that found no room on the bar; the message reports them as added to the
    // favourites.
    if (plan.barOverflow > 0)
        report += QStringLiteral("\nНе хватило места на панели закладок, добавлены в \"%1\": %2")
                      .arg(favouritesName)
                      .arg(plan.barOverflow);
    showInformation(parent, report + skipped);
    return true;
}
