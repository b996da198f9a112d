#pragma once

#include "catalogfinder.h"
#include "categoryfiles.h"
#include "linkresult.h"

#include <QObject>
#include <QPushButton>

class CatalogSearch;
class CategoryNames;
class LinkCheckBar;
class LinkHealth;
class QMenu;
class MainWindowApi;
class TCategoryFrame;
class TFrameBar;
class TfrmRedaktor;

// The site catalogue in the main window: the side bar of categories, the
// "Редактор категорий" button and the category editor.
class Catalog : public QObject {
    Q_OBJECT
public:
    // The side bar and the button are made for `sidePanel`; the main window
    // places them.
    Catalog(MainWindowApi &main, const ProgramDir &dir, QWidget *sidePanel);

    TFrameBar *frbmenu() const { return m_frbmenu; }
    // The filter field, for above the side bar, and the list of what it
    // finds, shown in the side bar's place.
    QWidget *searchField() const;
    QWidget *searchResults() const;
    QPushButton *editorButton() const { return m_editorButton; }
    // The filter also finds entries by the titles their pages had; it is
    // told when a page was visited or retitled.
    void setPageTitles(CatalogFinder::PageTitles titles);
    void pageTitlesChanged();

    // The progress of a link check, for under the side bar.
    QWidget *linkCheckBar() const;

    // The link health of the catalogue's entries; checked only when asked.
    LinkHealth &linkHealth() const { return *m_health; }
    // The side bar's menu for a category: its links, or the whole catalogue's.
    QMenu *linkMenu(int position);
    void checkCategoryLinks(int position);
    void checkCatalogLinks();

    // The editor window; made once, with the main window's other windows.
    void createEditor();
    TfrmRedaktor *editor() const { return m_editor; }

    // Reads the names file (if any) and gives every title its name.
    void applyCategoryNames();

    TCategoryFrame *createCategoryFrame(int position);
    // An entry's text, unchanged, goes to the active tab's main frame.
    void chooseEntry(const QString &entry) { emit entryChosen(entry); }

    // The favourites (category 0) as they read now; false, with `message`
    // for the user, when their list file exists but cannot be read.
    bool favourites(QStringList *entries, QString *message) const;
    // Adds entries at the end of the favourites through the editor's writer;
    // an open favourites list and the editor show them at once. On failure
    // nothing changes and `message` says why.
    bool appendFavourites(const QStringList &entries, QString *message);

signals:
    // Load into the active tab, leaving the keyboard with the list, so the
    // arrow keys go on through the entries.
    void entryChosen(const QString &entry);

public slots:
    void btnRedaktorClick();

private:
    void showLinkMenu(int position, const QPoint &globalPos);
    void showLinkResult(const LinkResult &result);
    void linkCheckFinished(const QString &saveError);

    MainWindowApi &m_main;
    CategoryFiles m_files;
    CategoryNames *m_names;
    TFrameBar *m_frbmenu;
    QPushButton *m_editorButton;
    TfrmRedaktor *m_editor = nullptr;
    CatalogSearch *m_search;
    LinkHealth *m_health;
    LinkCheckBar *m_linkBar;
};
