/*
 * Builds one category's side-bar frame around a single-selection list. The text of whichever entry
 * becomes selected, or is clicked again while selected, goes to the callback given at
 * construction.
 */
#include "categoryframe.h"

#include "clickonselected.h"

#include "categorytable.h"
#include "ui/metrics.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QVBoxLayout>

TCategoryFrame::TCategoryFrame(const Category &category, ChooseEntry chooseEntry, QWidget *parent)
    : QFrame(parent), m_sListBox1(new QListWidget(this)), m_chooseEntry(std::move(chooseEntry)) {
    // Position 0 is the favourites category: its frame takes the GROUPBOX skin section, and its
    // list gets an object name that differs from the others' in the case of one letter.
    const bool favourites = category.position == 0;
    setObjectName(category.frameClass);
    setProperty("skinSection", favourites ? QStringLiteral("GROUPBOX") : QStringLiteral("EDIT"));
    setFixedHeight(category.height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);

    m_sListBox1->setObjectName(favourites ? QStringLiteral("sListbox1")
                                          : QStringLiteral("sListBox1"));
    m_sListBox1->setProperty("skinSection", QStringLiteral("EDIT"));
    m_sListBox1->setFont(Metrics::font(9));
    m_sListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sListBox1->setSortingEnabled(false);
    m_sListBox1->setUniformItemSizes(true); // long lists fill fast
    m_sListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_sListBox1->addItems(category.builtIn);
    layout->addWidget(m_sListBox1);

    connect(m_sListBox1, &QListWidget::itemSelectionChanged, this, &TCategoryFrame::sListBox1Click);
    // Selection changes alone miss a click on the entry already selected. The watcher, a child of
    // the list, calls the same handler for that case.
    new ClickOnSelected(m_sListBox1, [this] { sListBox1Click(); });
}

TCategoryFrame::~TCategoryFrame() {
    // The list dies after this part of the frame: it must not call back into it.
    disconnect(m_sListBox1, nullptr, this, nullptr);
    // The watchers hold lambdas that call back into this frame, so they are deleted now rather
    // than later with the list.
    for (auto *watcher : m_sListBox1->findChildren<ClickOnSelected *>())
        delete watcher;
}

void TCategoryFrame::setEntries(const QStringList &entries) {
    // Clearing drops the selection, which would emit itemSelectionChanged and open an entry the
    // user never chose.
    const QSignalBlocker quiet(m_sListBox1); // filling is no choice
    m_sListBox1->clear();
    m_sListBox1->addItems(entries);
}

void TCategoryFrame::sListBox1Click() {
    const QList<QListWidgetItem *> selected = m_sListBox1->selectedItems();
    // With single selection the first item is the only one. An empty selection, as after clear(),
    // opens nothing.
    if (selected.isEmpty()) return;
    if (m_chooseEntry) m_chooseEntry(selected.first()->text());
}
