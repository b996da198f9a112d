#pragma once

#include "catalogfinder.h"

#include <QAbstractListModel>
#include <QFont>
#include <QIcon>
#include <QObject>
#include <QTimer>
#include <functional>

class QLineEdit;
class QListView;
class TFrameBar;

// What a catalogue search found, grouped under the names of the categories:
// a heading row for each category with entries, then its entries. An entry
// found by its page's title shows that title after it.
class CatalogSearchModel : public QAbstractListModel {
    Q_OBJECT
public:
    static inline const QString NothingFound = QStringLiteral("Ничего не найдено");

    using CategoryName = std::function<QString(int position)>;

    CatalogSearchModel(const CatalogIndex &index, CategoryName categoryName,
                       QObject *parent = nullptr);

    void setMatches(const QList<CatalogIndex::Match> &matches,
                    const QHash<CatalogIndex::Match, QString> &titles = {});
    // No search: not even "nothing found".
    void clear();

    // The entry a row shows; none for a heading.
    const CatalogIndex::Match *matchAt(int row) const;
    int firstEntryRow() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    const CatalogIndex &m_index;
    CategoryName m_categoryName;
    QIcon m_headingIcon;
    QFont m_headingFont;
    QList<CatalogIndex::Match> m_matches;
    QHash<CatalogIndex::Match, QString> m_titles;
    // Per row: an index into m_matches, or -1 - position for a heading.
    QList<int> m_rows;
    bool m_searched = false;
};

// The filter field above the side bar and the list of what it finds, shown
// in the side bar's place while the field holds text. Choosing a found entry
// opens it as a click in its category's list would.
class CatalogSearch : public QObject {
    Q_OBJECT
public:
    using ChooseEntry = std::function<void(const QString &entry)>;

    static inline const QString FieldName = QStringLiteral("Поиск по каталогу");

    // The field and the list are made for `sidePanel`.
    CatalogSearch(const CategoryFiles &files, TFrameBar *frbmenu, ChooseEntry chooseEntry,
                  QWidget *sidePanel, QObject *parent = nullptr);

    QLineEdit *field() const { return m_field; }
    // Where the titles of visited pages come from; none without it.
    void setPageTitles(CatalogFinder::PageTitles titles);
    // A page was visited or retitled since.
    void pageTitlesChanged();
    QListView *results() const { return m_results; }
    CatalogSearchModel &model() { return m_model; }

public slots:
    void filterChanged();
    // Esc: the field empties and the side bar comes back.
    void clearFilter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resultChosen();
    // Opens the first entry found (again, when it is selected already).
    void chooseFirst();

    CatalogIndex m_index;
    CatalogFinder m_finder;
    TFrameBar *m_frbmenu;
    ChooseEntry m_chooseEntry;
    CatalogSearchModel m_model;
    QLineEdit *m_field;
    QListView *m_results;
    QTimer m_prepare;
    bool m_listsChanged = false;
};
