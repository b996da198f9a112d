/*
 * A dialog over the history store. The list shows a HistoryModel built on the store, and the line
 * edit drives the model's filter. The model is reloaded each time the dialog is shown and after
 * each deletion. Key presses in the list and the filter go through eventFilter, which turns them
 * into openCurrent, removeSelected or a move to row 1. Opening hands the entry's address to the
 * main window; deleting goes to the store by address.
 */
#include "historywindow.h"

#include "historymodel.h"
#include "historystore.h"
#include "ui/mainwindowapi.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

HistoryWindow::HistoryWindow(HistoryStore &store, MainWindowApi &main, QWidget *parent)
    : QDialog(parent), m_store(store), m_main(main), m_model(new HistoryModel(store, this)),
      m_filter(new QLineEdit(this)), m_list(new QListView(this)),
      m_remove(new QPushButton(QStringLiteral("Удалить"), this)) {
    setObjectName(QStringLiteral("frmHistory"));
    setWindowTitle(Title);
    resize(640, 520);

    m_filter->setObjectName(QStringLiteral("edtHistoryFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Поиск в истории"));
    m_filter->setAccessibleName(QStringLiteral("Поиск в истории"));
    m_filter->setClearButtonEnabled(true);
    m_list->setObjectName(QStringLiteral("lstHistory"));
    m_list->setAccessibleName(Title);
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_remove->setObjectName(QStringLiteral("btnHistoryDelete"));
    // Enter belongs to the list and the filter: it opens, never deletes.
    m_remove->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_filter);
    layout->addWidget(m_list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_remove);
    layout->addLayout(buttons);

    // The model refilters on every keystroke, not only on Enter.
    connect(m_filter, &QLineEdit::textChanged, m_model, &HistoryModel::setFilter);
    connect(m_list, &QListView::doubleClicked, this, &HistoryWindow::openCurrent);
    connect(m_remove, &QPushButton::clicked, this, &HistoryWindow::removeSelected);
    // Both widgets pass their key presses to eventFilter first, which consumes those it acts on.
    m_list->installEventFilter(this);
    m_filter->installEventFilter(this);
}

void HistoryWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Pages were visited while the window was closed.
    m_model->reload();
    m_filter->setFocus();
}

void HistoryWindow::openCurrent() {
    QModelIndex current = m_list->currentIndex();
    // A current row that is not an entry, or no current row at all (row -1), falls back to row 1,
    // the same row that Down from the filter selects.
    if (!m_model->entryAt(current.row())) {
        // From the filter: the first entry found.
        current = m_model->index(1);
        if (!m_model->entryAt(current.row())) return;
    }
    m_main.openInActiveTab(current.data(HistoryModel::AddressRole).toString());
}

void HistoryWindow::removeSelected() {
    QStringList addresses;
    // Starts past the last row so that the min below finds the topmost selected entry; rows that
    // entryAt rejects are skipped entirely.
    int firstRow = m_model->rowCount();
    for (const QModelIndex &index : m_list->selectionModel()->selectedIndexes()) {
        if (!m_model->entryAt(index.row())) continue;
        addresses << index.data(HistoryModel::AddressRole).toString();
        firstRow = std::min(firstRow, index.row());
    }
    if (addresses.isEmpty()) return;
    m_store.remove(addresses);
    m_model->reload();
    // The keyboard stays where the deleted entries were.
    int row = std::min(firstRow, m_model->rowCount() - 1);
    // If the row at the old position is not an entry, the next row is tried, or the previous one
    // at the end. For example, with 8 rows left and row 3 not an entry, row 4 becomes current;
    // with no rows left, row is -1.
    if (row >= 0 && !m_model->entryAt(row)) row = row + 1 < m_model->rowCount() ? row + 1 : row - 1;
    if (m_model->entryAt(row)) m_list->setCurrentIndex(m_model->index(row));
}

bool HistoryWindow::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openCurrent();
            return true;
        }
        if (watched == m_list && key == Qt::Key_Delete) {
            removeSelected();
            return true;
        }
        // Only with more than one row, since row 1 is where Down lands.
        if (watched == m_filter && key == Qt::Key_Down && m_model->rowCount() > 1) {
            m_list->setFocus();
            m_list->setCurrentIndex(m_model->index(1));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
