#pragma once

#include <QObject>

class Catalog;
class FastUrlModel;
class MainWindowApi;
class QMenu;

// Export and import of the favourites and the bookmarks bar as a bookmark
// file of the kind every browser reads and writes.
class BookmarkExchange : public QObject {
    Q_OBJECT
public:
    static inline const QString ImportTitle = QStringLiteral("Импорт закладок");
    static inline const QString ExportTitle = QStringLiteral("Экспорт закладок");

    BookmarkExchange(MainWindowApi &main, Catalog &catalog, FastUrlModel &bookmarks,
                     QObject *parent = nullptr);

    // "Импортировать закладки..." and "Экспортировать закладки..."
    void addToMenu(QMenu *menu);

    // Each tells the user how it went; false when nothing was done.
    bool exportTo(const QString &path);
    bool importFrom(const QString &path);

public slots:
    // Ask for the file, then export or import.
    void exportClick();
    void importClick();

private:
    QString askFile(bool save);

    MainWindowApi &m_main;
    Catalog &m_catalog;
    FastUrlModel &m_bookmarks;
    QString m_folder; // where the last file was
};
