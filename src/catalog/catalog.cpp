#include "catalog.h"
#include "common/fileerrors.h"

#include "catalogsearch.h"
#include "categoryframe.h"
#include "categorynames.h"
#include "categorytable.h"
#include "framebar.h"
#include "frmredaktor.h"
#include "ui/icons.h"
#include "ui/mainwindowapi.h"
#include "ui/messagebox.h"

#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

Catalog::Catalog(MainWindowApi &main, const ProgramDir &dir, QWidget *sidePanel)
    : QObject(sidePanel), m_main(main), m_files(dir), m_names(new CategoryNames(this)),
      m_frbmenu(new TFrameBar(sidePanel)),
      m_editorButton(new QPushButton(QStringLiteral("Редактор категорий"), sidePanel)) {
    m_frbmenu->setObjectName(QStringLiteral("frbmenu"));
    const QIcon icon = Icons::category();
    for (const Category &category : CategoryTable::all()) {
        const int position = category.position;
        m_frbmenu->addItem(category.caption, icon,
                           category.handCursor ? Qt::PointingHandCursor : Qt::ArrowCursor,
                           [this, position] { return createCategoryFrame(position); });
    }

    m_editorButton->setObjectName(QStringLiteral("btnRedaktor"));
    QFont bold = m_editorButton->font();
    bold.setBold(true);
    m_editorButton->setFont(bold);
    m_editorButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    connect(m_editorButton, &QPushButton::clicked, this, &Catalog::btnRedaktorClick);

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

void Catalog::createEditor() {
    if (!m_editor) m_editor = new TfrmRedaktor(m_files, *m_names, *m_frbmenu, m_main.mainWidget());
}

void Catalog::btnRedaktorClick() {
    createEditor();
    m_editor->show(); // modal: the main window takes no input meanwhile
    m_editor->raise();
    m_editor->activateWindow();
}

void Catalog::applyCategoryNames() {
    const CategoryFiles::Names file = m_files.readNames();
    if (file.fromFile)
        m_names->setFromFile(file.names, file.encoding);
    else if (!file.error.isEmpty())
        showInformation(m_main.mainWidget(),
                        FileErrors::readFailed(m_files.namesPath(), file.error));
    const QStringList names = m_names->stringList();
    for (int position = 0; position < names.size(); ++position)
        m_frbmenu->setCaption(position, names[position]);
}

TCategoryFrame *Catalog::createCategoryFrame(int position) {
    auto *frame = new TCategoryFrame(CategoryTable::at(position),
                                     [this](const QString &entry) { chooseEntry(entry); });
    frame->listBox()->setAccessibleName(m_frbmenu->caption(position));
    const CategoryFiles::Entries list = m_files.entries(position);
    if (list.fromFile) frame->setEntries(list.entries);
    if (!list.error.isEmpty()) {
        // Told once the frame is in place, showing its built-in list.
        const QString message = FileErrors::readFailed(m_files.listPath(position), list.error);
        QTimer::singleShot(0, this,
                           [this, message] { showInformation(m_main.mainWidget(), message); });
    }
    return frame;
}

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
    if (!m_files.appendToList(0, entries, message)) return false;
    if (auto *frame = qobject_cast<TCategoryFrame *>(m_frbmenu->frame(0)))
        frame->setEntries(m_files.entries(0).entries);
    if (m_editor) m_editor->appendToList(0, entries);
    return true;
}
