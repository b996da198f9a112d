#include "catalogsearch.h"

#include "clickonselected.h"

#include "framebar.h"
#include "ui/icons.h"
#include "ui/metrics.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPalette>

namespace {

// The categories' names as the side bar shows them.
std::function<QString(int)> captionsOf(const TFrameBar *frbmenu) {
    return [frbmenu](int position) { return frbmenu->caption(position); };
}

} // namespace

CatalogSearchModel::CatalogSearchModel(const CatalogIndex &index, CategoryName categoryName,
                                       QObject *parent)
    : QAbstractListModel(parent), m_index(index), m_categoryName(std::move(categoryName)),
      m_headingIcon(Icons::category()) {
    m_headingFont.setBold(true);
}

void CatalogSearchModel::setMatches(const QList<CatalogIndex::Match> &matches,
                                    const QHash<CatalogIndex::Match, QString> &titles) {
    beginResetModel();
    m_matches = matches;
    m_titles = titles;
    m_rows.clear();
    m_rows.reserve(matches.size() + CategoryTable::Count);
    int position = -1;
    for (int i = 0; i < matches.size(); ++i) {
        if (matches[i].position != position) {
            position = matches[i].position;
            m_rows.append(-1 - position);
        }
        m_rows.append(i);
    }
    m_searched = true;
    endResetModel();
}

void CatalogSearchModel::clear() {
    setMatches({});
    beginResetModel();
    m_searched = false;
    endResetModel();
}

const CatalogIndex::Match *CatalogSearchModel::matchAt(int row) const {
    if (row < 0 || row >= m_rows.size() || m_rows[row] < 0) return nullptr;
    return &m_matches[m_rows[row]];
}

int CatalogSearchModel::firstEntryRow() const {
    return m_rows.isEmpty() ? -1 : 1; // a heading leads
}

int CatalogSearchModel::rowCount(const QModelIndex &parent) const {
    if (parent.isValid()) return 0;
    return m_rows.isEmpty() && m_searched ? 1 : int(m_rows.size());
}

QVariant CatalogSearchModel::data(const QModelIndex &index, int role) const {
    const int row = index.row();
    const bool nothing = m_rows.isEmpty();
    const bool heading = !nothing && m_rows.value(row) < 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole: {
        if (nothing) return NothingFound;
        if (heading) return m_categoryName(-1 - m_rows[row]);
        const CatalogIndex::Match &match = *matchAt(row);
        const QString entry = m_index.entry(match);
        const auto title = m_titles.constFind(match);
        if (title == m_titles.cend()) return entry;
        return QStringLiteral("%1 — %2").arg(entry, *title);
    }
    case Qt::DecorationRole:
        // The side bar's mark before each category's title.
        if (heading) return m_headingIcon;
        return {};
    case Qt::FontRole:
        if (heading) return m_headingFont;
        return {};
    case Qt::ForegroundRole:
        // Headings cannot be chosen, yet are no greyed-out entries.
        if (heading) return QPalette().brush(QPalette::Active, QPalette::Text);
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CatalogSearchModel::flags(const QModelIndex &index) const {
    // Headings and "nothing found" are passed over by the keyboard.
    return matchAt(index.row()) ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

CatalogSearch::CatalogSearch(const CategoryFiles &files, TFrameBar *frbmenu,
                             ChooseEntry chooseEntry, QWidget *sidePanel, QObject *parent)
    : QObject(parent), m_index(files), m_finder(m_index, captionsOf(frbmenu)), m_frbmenu(frbmenu),
      m_chooseEntry(std::move(chooseEntry)), m_model(m_index, captionsOf(frbmenu)),
      m_field(new QLineEdit(sidePanel)), m_results(new QListView(sidePanel)) {
    m_field->setObjectName(QStringLiteral("edtCatalogSearch"));
    m_field->setAccessibleName(FieldName);
    m_field->setPlaceholderText(FieldName);
    // The clear button costs the start-up a style icon; it is of use only
    // once there is text.
    connect(
        m_field, &QLineEdit::textChanged, m_field, [this] { m_field->setClearButtonEnabled(true); },
        Qt::SingleShotConnection);
    m_field->installEventFilter(this);

    m_results->setObjectName(QStringLiteral("lstCatalogSearch"));
    m_results->setAccessibleName(QStringLiteral("Найденное в каталоге"));
    m_results->setModel(&m_model);
    m_results->setFont(Metrics::font(9));
    // Many thousand rows stay quick: the first screen is laid out at once,
    // the rest while the window waits for input.
    m_results->setUniformItemSizes(true);
    m_results->setLayoutMode(QListView::Batched);
    m_results->setBatchSize(500);
    m_results->setSelectionMode(QAbstractItemView::SingleSelection);
    m_results->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_results->installEventFilter(this);
    m_results->hide();

    connect(m_field, &QLineEdit::textChanged, this, &CatalogSearch::filterChanged);
    // The lists are read while the user comes to type, one per turn of the
    // event loop, so the first key finds them ready.
    m_prepare.setInterval(0);
    connect(&m_prepare, &QTimer::timeout, this, [this] {
        if (m_index.refreshOne()) {
            m_listsChanged = true;
            return;
        }
        m_prepare.stop();
        // What is shown came from lists read before: find it again.
        if (std::exchange(m_listsChanged, false) && m_results->isVisible()) filterChanged();
    });
    // As in a category's list: a new selection, by mouse or keys, opens the
    // entry; a click on the selected one opens it again.
    connect(m_results->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CatalogSearch::resultChosen);
    new ClickOnSelected(m_results, [this] { resultChosen(); });
}

void CatalogSearch::setPageTitles(CatalogFinder::PageTitles titles) {
    m_finder.setPageTitles(std::move(titles));
}

void CatalogSearch::pageTitlesChanged() {
    m_finder.forgetTitles();
}

void CatalogSearch::filterChanged() {
    const QString text = m_field->text().trimmed();
    if (text.isEmpty()) {
        m_model.clear();
        m_results->hide();
        m_frbmenu->show();
        return;
    }
    {
        // A new list is no choice.
        const QSignalBlocker quiet(m_results->selectionModel());
        const CatalogFinder::Result found = m_finder.find(text);
        m_model.setMatches(found.matches, found.titles);
    }
    m_frbmenu->hide();
    m_results->show();
    m_results->scrollToTop();
}

void CatalogSearch::clearFilter() {
    m_field->clear();
    m_field->setFocus();
}

void CatalogSearch::resultChosen() {
    const QModelIndexList selected = m_results->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return;
    if (const CatalogIndex::Match *match = m_model.matchAt(selected.first().row()))
        m_chooseEntry(m_index.entry(*match));
}

void CatalogSearch::chooseFirst() {
    const int row = m_model.firstEntryRow();
    if (row < 0) return;
    const QModelIndex first = m_model.index(row);
    if (m_results->selectionModel()->isSelected(first))
        resultChosen();
    else
        m_results->setCurrentIndex(first);
}

bool CatalogSearch::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_field && event->type() == QEvent::FocusIn) m_prepare.start();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Escape && !m_field->text().isEmpty()) {
        // The window's own Esc waits while there is a filter to clear.
        if (event->type() == QEvent::KeyPress) clearFilter();
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == m_field && m_results->isVisible()) {
        if (key->key() == Qt::Key_Down) {
            m_results->setFocus();
            if (!m_results->selectionModel()->hasSelection()) chooseFirst();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            chooseFirst();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
