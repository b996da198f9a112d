/*
 * Shows the downloads kept by a PageDownloads in a scrollable window, with one row of labels, a
 * progress bar and buttons per item and the newest at the top. Rows are built once for the items
 * already present, then one at a time on itemAdded. itemChanged refreshes a row's texts and
 * controls from the item at the same position. The buttons, the row table and the item lookups all
 * go by the item's index in items().
 */
#include "tfrmdownloads.h"

#include "downloadfiles.h"
#include "pagedownloads.h"

#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TfrmDownloads::TfrmDownloads(PageDownloads &downloads, QWidget *parent)
    : QWidget(parent, Qt::Window), m_downloads(downloads) {
    setObjectName(QStringLiteral("frmDownloads"));
    setWindowTitle(Title);
    resize(560, 360);
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrDownloads"));
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    m_rows = new QVBoxLayout(list);
    // The stretch stays below every row, so rows keep to the top instead of spreading over the
    // scroll area's height.
    m_rows->addStretch(1);
    m_empty = new QLabel(QStringLiteral("Загрузок пока нет."), list);
    m_empty->setObjectName(QStringLiteral("lblNoDownloads"));
    // The placeholder shows until the first addRow hides it; nothing here shows it again.
    m_rows->insertWidget(0, m_empty);
    scroll->setWidget(list);
    outer->addWidget(scroll);

    // Each existing item is inserted at the top in turn, so the last item ends up first, just as
    // later additions do.
    for (int row = 0; row < int(m_downloads.items().size()); ++row)
        addRow(row);
    connect(&m_downloads, &PageDownloads::itemAdded, this, &TfrmDownloads::addRow);
    connect(&m_downloads, &PageDownloads::itemChanged, this, &TfrmDownloads::updateRow);
}

void TfrmDownloads::open() {
    show();
    raise();
    activateWindow();
}

void TfrmDownloads::addRow(int row) {
    m_empty->hide();
    auto *widget = new QWidget(m_rows->parentWidget());
    widget->setObjectName(QStringLiteral("download%1").arg(row));
    auto *grid = new QGridLayout(widget);
    Row r{widget,
          new QLabel(widget),
          new QLabel(widget),
          new QProgressBar(widget),
          new QPushButton(QStringLiteral("Отменить"), widget),
          new QPushButton(QStringLiteral("Открыть"), widget),
          new QPushButton(QStringLiteral("Показать в папке"), widget)};
    r.name->setObjectName(QStringLiteral("lblName"));
    r.status->setObjectName(QStringLiteral("lblStatus"));
    r.progress->setObjectName(QStringLiteral("pbDownload"));
    r.cancel->setObjectName(QStringLiteral("btnCancel"));
    r.openFile->setObjectName(QStringLiteral("btnOpen"));
    r.showFolder->setObjectName(QStringLiteral("btnShowInFolder"));
    QFont bold = r.name->font();
    bold.setBold(true);
    r.name->setFont(bold);
    grid->addWidget(r.name, 0, 0, 1, 3);
    grid->addWidget(r.progress, 1, 0, 1, 3);
    grid->addWidget(r.status, 2, 0);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(r.cancel);
    buttons->addWidget(r.openFile);
    buttons->addWidget(r.showFolder);
    grid->addLayout(buttons, 2, 1, 1, 2, Qt::AlignRight);
    // Each button captures the row index, so it acts on whichever item sits at that position in
    // the list.
    connect(r.cancel, &QPushButton::clicked, this, [this, row] { m_downloads.cancel(row); });
    connect(r.openFile, &QPushButton::clicked, this, [this, row] { m_downloads.open(row); });
    connect(r.showFolder, &QPushButton::clicked, this,
            [this, row] { m_downloads.showInFolder(row); });
    // Grows the table with empty Rows when row lies beyond its end, so updateRow can tell from a
    // null widget that a row was never built; e.g. with 2 rows built, adding row 4 leaves indexes
    // 2 and 3 null.
    m_rowWidgets.resize(std::max<size_t>(m_rowWidgets.size(), row + 1), Row{});
    m_rowWidgets[row] = r;
    m_rows->insertWidget(0, widget); // newest first
    updateRow(row);
}

void TfrmDownloads::updateRow(int row) {
    // Signals for an item whose row was never built are ignored.
    if (row >= int(m_rowWidgets.size()) || !m_rowWidgets[row].widget) return;
    const Row &r = m_rowWidgets[row];
    const PageDownloads::Item &item = m_downloads.items().at(row);
    r.name->setText(item.fileName);
    using State = PageDownloads::State;
    const bool running = item.state == State::Running;
    const QString size =
        item.total > 0 ? DownloadFiles::sizeText(item.total) : QStringLiteral("размер неизвестен");
    QString status;
    switch (item.state) {
    case State::Running:
        status = QStringLiteral("%1 из %2, %3")
                     .arg(DownloadFiles::sizeText(item.received), size,
                          DownloadFiles::speedText(item.speed));
        break;
    case State::Completed:
        status = QStringLiteral("Готово, %1").arg(DownloadFiles::sizeText(item.received));
        break;
    case State::Cancelled:
        status = QStringLiteral("Отменено");
        break;
    case State::Failed:
        status = QStringLiteral("Ошибка: %1").arg(item.error);
        break;
    }
    r.status->setText(status);
    // Progress is kept in thousandths; e.g. 250 of 1000 bytes gives 250, a quarter of the bar.
    if (item.total > 0) {
        r.progress->setRange(0, 1000);
        r.progress->setValue(int(item.received * 1000 / item.total));
    } else {
        r.progress->setRange(0, running ? 0 : 1); // busy while the size is unknown
        // A finished item of unknown size shows a full bar: range 0..1 with value 1.
        r.progress->setValue(running ? 0 : 1);
    }
    // Cancelled and failed items hide the bar and show only their status text.
    r.progress->setVisible(running || item.state == State::Completed);
    r.cancel->setEnabled(running);
    r.openFile->setEnabled(item.state == State::Completed);
    r.showFolder->setEnabled(item.state == State::Completed);
}
