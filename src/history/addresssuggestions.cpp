/*
 * Drives the address drop-down. Each edit by the user asks the history store and the catalogue
 * index for matching addresses, merges them and lists them in a widget placed just under the edit.
 * An event filter on the edit moves the selection with the arrows, closes the list on Esc or focus
 * loss, and moves it again on resize, while keyboard focus stays in the edit. m_typed holds the
 * last text the user typed, so that a setText from elsewhere can be told apart from typing.
 */
#include "addresssuggestions.h"

#include "historystore.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

AddressSuggestions::AddressSuggestions(QLineEdit *edtAddress, HistoryStore &store,
                                       const ProgramDir &dir, CategoryName categoryName,
                                       QObject *parent)
    : QObject(parent), m_edit(edtAddress), m_store(store), m_files(dir), m_index(m_files),
      m_categoryName(std::move(categoryName)) {
    connect(m_edit, &QLineEdit::textEdited, this, &AddressSuggestions::textEdited);
    // The page's own address replacing the text ends the suggestions.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString &text) {
        // textEdited fires only for user typing, while textChanged also fires on setText, so a
        // change that differs from the last typed text came from elsewhere.
        if (text != m_typed) hide();
    });
    m_edit->installEventFilter(this);
}

QListWidget *AddressSuggestions::makeList() {
    // A child of the window above the page, not a pop-up window: nothing
    // takes the keyboard from the edit.
    auto *list = new QListWidget(m_edit->window());
    list->setObjectName(QStringLiteral("lstAddressSuggestions"));
    list->setAccessibleName(QStringLiteral("Подсказки адреса"));
    list->setFocusPolicy(Qt::NoFocus);
    list->setUniformItemSizes(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
    connect(list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { choose(m_list->row(item)); });
    return list;
}

QList<HistoryRules::Suggestion> AddressSuggestions::suggestionsFor(const QString &text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    QList<HistoryRules::CatalogEntry> catalog;
    for (const CatalogIndex::Match &match : m_index.search(trimmed)) {
        // At most MaxRows catalogue entries are passed on, each with its category looked up by the
        // match's position.
        if (catalog.size() >= MaxRows) break;
        catalog.append({m_index.entry(match), m_categoryName(match.position)});
    }
    // History gives up to MaxRows entries, and merge keeps CatalogPlaces places for the catalogue;
    // e.g. with 10 history hits and 6 catalogue hits the list is 6 history rows then 4 catalogue
    // rows.
    return HistoryRules::merge(m_store.suggestions(trimmed, MaxRows), catalog, MaxRows,
                               CatalogPlaces);
}

void AddressSuggestions::textEdited(const QString &text) {
    m_typed = text;
    const QList<HistoryRules::Suggestion> rows = suggestionsFor(text);
    if (rows.isEmpty()) {
        hide();
        return;
    }
    if (!m_list) m_list = makeList();
    m_list->clear();
    for (const HistoryRules::Suggestion &row : rows) {
        // A title that is empty or just repeats the address adds nothing, so the row shows the
        // address alone.
        const QString note =
            row.title.isEmpty() || row.title == row.address ? QString() : row.title;
        auto *item = new QListWidgetItem(
            note.isEmpty() ? row.address : row.address + QStringLiteral("  —  ") + note, m_list);
        // The bare address is kept in UserRole, because the shown text may have the title after
        // it.
        item->setData(Qt::UserRole, row.address);
        item->setToolTip(row.address);
    }
    // No row starts selected, so Enter without the arrows loads the typed text.
    m_list->setCurrentRow(-1);
    place();
    m_list->show();
    m_list->raise();
}

void AddressSuggestions::place() {
    const int rows = m_list->count();
    // Uniform item sizes make row 0's height hold for every row, and the list is made tall enough
    // for all rows, since both scroll bars are off.
    const int rowHeight = m_list->sizeHintForRow(0);
    const int frame = 2 * m_list->frameWidth();
    // The list's parent is the window, so the edit's bottom-left corner is mapped into window
    // coordinates.
    const QPoint below = m_edit->mapTo(m_list->parentWidget(), QPoint(0, m_edit->height()));
    m_list->setGeometry(below.x(), below.y(), m_edit->width(), rows * rowHeight + frame);
}

void AddressSuggestions::hide() {
    if (!m_list) return;
    m_list->hide();
    // The list is left with no current row, so the next time it shows, no stale row is selected.
    m_list->setCurrentRow(-1);
}

void AddressSuggestions::step(int by) {
    const int count = m_list->count();
    // One step past either end is the typed text again.
    int row = m_list->currentRow() + by;
    // Up from no selection goes to the last row. E.g. with 3 rows: from none, Up gives 2; from 2,
    // Down gives 3, which is out of range, so -1; from 0, Up gives -1.
    if (m_list->currentRow() < 0 && by < 0) row = count - 1;
    if (row < 0 || row >= count) row = -1;
    m_list->setCurrentRow(row);
}

void AddressSuggestions::choose(int row) {
    QListWidgetItem *item = m_list->item(row);
    if (!item) return;
    const QString address = item->data(Qt::UserRole).toString();
    hide();
    m_edit->setFocus();
    m_edit->setText(address);
    // A synthetic Return is sent straight to the edit; the list is hidden by now, so the event
    // filter lets it through to the edit's own handling.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(m_edit, &enter);
}

bool AddressSuggestions::eventFilter(QObject *watched, QEvent *event) {
    // The filter acts only while the list exists and is shown; otherwise every event goes on
    // unchanged.
    if (watched != m_edit || !m_list || m_list->isHidden())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Esc closes the drop-down before it stops a loading page.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Accepting the override makes Qt deliver Esc to the edit as a key press instead of
            // firing a shortcut; the KeyPress case below then hides the list.
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            step(key == Qt::Key_Down ? 1 : -1);
            // Arrow keys are consumed, so the edit's cursor does not move.
            return true;
        }
        if (key == Qt::Key_Escape) {
            hide();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The edit's own Enter goes on to load what the edit then holds.
            const int row = m_list->currentRow();
            if (QListWidgetItem *item = m_list->item(row)) {
                const QString address = item->data(Qt::UserRole).toString();
                hide();
                // The event is not consumed: after the break the edit receives this Enter and acts
                // on the address just set, or on the typed text when no row is selected.
                m_edit->setText(address);
            } else {
                hide();
            }
        }
        break;
    }
    case QEvent::FocusOut:
        hide();
        break;
    case QEvent::Resize:
        // The window was resized: the drop-down keeps to the edit.
        place();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
