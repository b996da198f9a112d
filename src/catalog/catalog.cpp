/*
 * Joins the parts of the catalog side panel: a frame bar of categories whose list frames
 * createCategoryFrame builds from the category files, the category editor, the search box and link
 * checking. Right-clicking a category title or list opens a menu that checks one category or the
 * whole catalog. LinkHealth results repaint the open frame's marks, and read and save errors
 * appear as information boxes. Category position 0 is the favourites list, read and appended to
 * through the same files.
 */
#include "catalog.h"
#include "common/fileerrors.h"

#include "catalogsearch.h"
#include "categoryframe.h"
#include "categorynames.h"
#include "categorytable.h"
#include "framebar.h"
#include "frmredaktor.h"
#include "linkcheckbar.h"
#include "linkhealth.h"
#include "linkstateview.h"
#include "ui/icons.h"
#include "ui/mainwindowapi.h"
#include "ui/messagebox.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

// m_names and m_health are children of this object; the bar, button and link bar are children of
// sidePanel, which is also this object's parent.
Catalog::Catalog(MainWindowApi &main, const ProgramDir &dir, QWidget *sidePanel)
    : QObject(sidePanel), m_main(main), m_files(dir), m_names(new CategoryNames(this)),
      m_frbmenu(new TFrameBar(sidePanel)),
      m_editorButton(new QPushButton(QStringLiteral("Редактор категорий"), sidePanel)),
      m_health(new LinkHealth(dir.file(LinkHealthStore::FileName), this)),
      m_linkBar(new LinkCheckBar(*m_health, sidePanel)) {
    m_frbmenu->setObjectName(QStringLiteral("frbmenu"));
    const QIcon icon = Icons::category();
    // One bar item per table category, with a factory that builds its frame; right-clicking its
    // title opens the link menu for that position.
    for (const Category &category : CategoryTable::all()) {
        const int position = category.position;
        m_frbmenu->addItem(category.caption, icon,
                           category.handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor,
                           [this, position] { return createCategoryFrame(position); });
        QAbstractButton *title = m_frbmenu->title(position);
        title->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(title, &QWidget::customContextMenuRequested, this,
                [this, title, position](const QPoint &pos) {
                    // The title-local pos is mapped to screen coordinates for popup().
                    showLinkMenu(position, title->mapToGlobal(pos));
                });
    }
    connect(m_health, &LinkHealth::resultReady, this, &Catalog::showLinkResult);
    // The first flag is ignored; only a save error is acted on.
    connect(m_health, &LinkHealth::finished, this,
            [this](bool, const QString &saveError) { linkCheckFinished(saveError); });

    m_editorButton->setObjectName(QStringLiteral("btnRedaktor"));
    QFont bold = m_editorButton->font();
    bold.setBold(true);
    m_editorButton->setFont(bold);
    m_editorButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_editorButton, &QPushButton::clicked, this, &Catalog::btnRedaktorClick);

    // A chosen search result goes through chooseEntry, like a pick from a category list.
    m_search = new CatalogSearch(
        m_files, m_frbmenu, [this](const QString &entry) { chooseEntry(entry); }, sidePanel, this);
}

QWidget *Catalog::searchField() const {
    return m_search->field();
}

void Catalog::setPageTitles(CatalogFinder::PageTitles titles) {
    m_search->setPageTitles(std::move(titles));
}

void Catalog::pageTitlesChanged() {
    m_search->pageTitlesChanged();
}

QWidget *Catalog::searchResults() const {
    return m_search->results();
}

QWidget *Catalog::linkCheckBar() const {
    return m_linkBar;
}

void Catalog::createEditor() {
    // Built on first need and kept, so later openings reuse the same dialog.
    if (!m_editor)
        m_editor = new TfrmRedaktor(m_files, *m_names, *m_frbmenu, *m_health, m_main.mainWidget());
}

void Catalog::btnRedaktorClick() {
    createEditor();
    m_editor->show(); // modal: the main window takes no input meanwhile
    m_editor->raise();
    m_editor->activateWindow();
}

void Catalog::applyCategoryNames() {
    // A names file that was read replaces the names; a failed read is reported and the names kept;
    // with neither, nothing changes.
    const CategoryFiles::Names file = m_files.readNames();
    if (file.fromFile)
        m_names->setFromFile(file.names, file.encoding);
    else if (!file.error.isEmpty())
        showInformation(m_main.mainWidget(),
                        FileErrors::readFailed(m_files.namesPath(), file.error));
    // Captions are reapplied from the model in every case.
    const QStringList names = m_names->stringList();
    for (int position = 0; position < names.size(); ++position)
        m_frbmenu->setCaption(position, names[position]);
}

TCategoryFrame *Catalog::createCategoryFrame(int position) {
    auto *frame = new TCategoryFrame(CategoryTable::at(position),
                                     [this](const QString &entry) { chooseEntry(entry); });
    frame->listBox()->setAccessibleName(m_frbmenu->caption(position));
    const CategoryFiles::Entries list = m_files.entries(position);
    // Without a list read from the file, the frame keeps the category's built-in entries.
    if (list.fromFile) frame->setEntries(list.entries);
    QListWidget *box = frame->listBox();
    // Each entry shows its last stored check result.
    LinkStateView::showAll(box, [this](const QString &entry) { return m_health->result(entry); });
    box->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(box, &QWidget::customContextMenuRequested, this,
            [this, box, position](const QPoint &pos) {
                showLinkMenu(position, box->viewport()->mapToGlobal(pos));
            });
    if (!list.error.isEmpty()) {
        // Told once the frame is in place, showing its built-in list.
        const QString message = FileErrors::readFailed(m_files.listPath(position), list.error);
        QTimer::singleShot(0, this,
                           [this, message] { showInformation(m_main.mainWidget(), message); });
    }
    return frame;
}

// Position 0 is the favourites list. On error only message is set, on success only entries; both
// must be non-null.
bool Catalog::favourites(QStringList *entries, QString *message) const {
    const CategoryFiles::Entries list = m_files.entries(0);
    if (!list.error.isEmpty()) {
        *message = FileErrors::readFailed(m_files.listPath(0), list.error);
        return false;
    }
    *entries = list.entries;
    return true;
}

bool Catalog::appendFavourites(const QStringList &entries, QString *message) {
    // The file is appended first; the built frame and the editor change only when that succeeded.
    if (!m_files.appendToList(0, entries, message)) return false;
    if (auto *frame = qobject_cast<TCategoryFrame *>(m_frbmenu->frame(0)))
        frame->setEntries(m_files.entries(0).entries);
    // The editor appends only the new entries to its own list, while the frame above rereads the
    // whole file.
    if (m_editor) m_editor->appendToList(0, entries);
    return true;
}

QMenu *Catalog::linkMenu(int position) {
    // A fresh menu per right-click, deleted once closed.
    auto *menu = new QMenu(m_frbmenu);
    menu->setObjectName(QStringLiteral("ppLinks"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *category = menu->addAction(QStringLiteral("Проверить ссылки"));
    category->setObjectName(QStringLiteral("actCheckCategoryLinks"));
    QAction *catalog = menu->addAction(QStringLiteral("Проверить ссылки всего каталога"));
    catalog->setObjectName(QStringLiteral("actCheckCatalogLinks"));
    // While a check runs both actions are disabled, so this menu never starts a second one.
    const bool idle = !m_health->isRunning();
    category->setEnabled(idle);
    catalog->setEnabled(idle);
    connect(category, &QAction::triggered, this,
            [this, position] { checkCategoryLinks(position); });
    connect(catalog, &QAction::triggered, this, &Catalog::checkCatalogLinks);
    return menu;
}

void Catalog::showLinkMenu(int position, const QPoint &globalPos) {
    linkMenu(position)->popup(globalPos);
}

void Catalog::checkCategoryLinks(int position) {
    m_health->check(m_files.entries(position).entries);
}

void Catalog::checkCatalogLinks() {
    QStringList entries;
    // Every category's entries in position order, duplicates passed on as they are, go into one
    // check.
    for (int position = 0; position < CategoryTable::Count; ++position)
        entries << m_files.entries(position).entries;
    m_health->check(entries);
}

void Catalog::showLinkResult(const LinkResult &result) {
    // Only the open frame is repainted, and only when it lists the checked entry; a frame built
    // later reads the stored results itself.
    const int open = m_frbmenu->openIndex();
    auto *frame = open >= 0 ? qobject_cast<TCategoryFrame *>(m_frbmenu->frame(open)) : nullptr;
    if (!frame) return;
    if (frame->listBox()->findItems(result.entry, Qt::MatchExactly).isEmpty()) return;
    // The whole list is redrawn, not just the matching item.
    LinkStateView::showAll(frame->listBox(),
                           [this](const QString &entry) { return m_health->result(entry); });
}

void Catalog::linkCheckFinished(const QString &saveError) {
    if (saveError.isEmpty()) return;
    // Shown over the editor when it is showing, else over the main window.
    QWidget *parent = m_editor && m_editor->isVisible() ? m_editor : m_main.mainWidget();
    showInformation(parent, saveError);
}
