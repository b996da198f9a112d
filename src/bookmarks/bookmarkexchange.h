#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class FastUrlModel;
class MainWindowApi;
class QMenu;

// The catalogue's favourites, as the exchange reads and extends them.
struct FavouritesAccess {
    std::function<QString()> name; // the category's title
    // Each false with a message for the user when the list file fails.
    std::function<bool(QStringList *entries, QString *message)> read;
    std::function<bool(const QStringList &entries, QString *message)> append;
};

// Export and import of the favourites and the bookmarks bar as a bookmark
// file of the kind every browser reads and writes.
class BookmarkExchange : public QObject {
    Q_OBJECT
public:
    static inline const QString ImportTitle = QStringLiteral("Импорт закладок");
    static inline const QString ExportTitle = QStringLiteral("Экспорт закладок");

    BookmarkExchange(MainWindowApi &main, FavouritesAccess favourites, FastUrlModel &bookmarks,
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
    FavouritesAccess m_favourites;
    FastUrlModel &m_bookmarks;
    QString m_folder; // where the last file was
};
