/*
 * Keeps the notes window's record list and its title tree in step, entry i of the tree standing
 * for record i, and shows the selected record's lines in the read-only pane. setRecords rebuilds
 * both from scratch, while append, replace and removeAt each change one position in both.
 * treezamChange refills the pane when the selection changes and after a replace or a removal.
 * replace and removeAt expect an index that exists, such as one from selectedIndex.
 */
#include "notesview.h"

#include "ui/icons.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTreeWidget>

NotesView::NotesView(QTreeWidget *tree, QPlainTextEdit *memo, QObject *parent)
    : QObject(parent), m_tree(tree), m_memo(memo) {
    m_tree->setObjectName(QStringLiteral("treezam"));
    m_tree->setAccessibleName(QStringLiteral("Заметки"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setColumnCount(1);

    m_memo->setObjectName(QStringLiteral("memzam"));
    m_memo->setAccessibleName(QStringLiteral("Текст заметки"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &NotesView::treezamChange);
}

void NotesView::setRecords(const ZamList &records) {
    m_tree->clear();
    m_memo->clear();
    m_records = records;
    for (const ZamRecord &record : m_records)
        addEntry(record);
}

int NotesView::selectedIndex() const {
    const QList<QTreeWidgetItem *> selected = m_tree->selectedItems();
    // With single selection, first() is the only selected item, and its top-level row is also its
    // record's index because the tree is flat and kept in list order.
    return selected.isEmpty() ? -1 : m_tree->indexOfTopLevelItem(selected.first());
}

void NotesView::addEntry(const ZamRecord &record) {
    // Giving the tree as parent appends the item as the last top-level entry, which matches the
    // record's place at the end of m_records.
    auto *item = new QTreeWidgetItem(m_tree, QStringList{record.titleText()});
    item->setIcon(0, Icons::note());
}

void NotesView::append(const ZamRecord &record) {
    m_records.append(record);
    addEntry(record);
}

void NotesView::replace(int index, const ZamRecord &record) {
    m_records[index] = record;
    // Only the title text of the entry changes; treezamChange then reloads the pane in case the
    // replaced record is the one shown.
    m_tree->topLevelItem(index)->setText(0, record.titleText());
    treezamChange();
}

void NotesView::removeAt(int index) {
    m_records.removeAt(index);
    // takeTopLevelItem detaches the entry and hands it over, so it is deleted here; the records
    // and entries after it move up one in both.
    delete m_tree->takeTopLevelItem(index);
    // The tree moves its current entry to a neighbour; that one is now selected.
    if (QTreeWidgetItem *current = m_tree->currentItem()) current->setSelected(true);
    treezamChange();
}

void NotesView::treezamChange() {
    m_memo->clear();
    const int index = selectedIndex();
    // The lines are joined with newlines, so a record with lines "a" and "b" shows as two
    // paragraphs.
    if (index >= 0) m_memo->setPlainText(m_records[index].lineTexts().join(u'\n'));
}
