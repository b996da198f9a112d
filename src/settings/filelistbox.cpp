/*
 * Lists one folder's files that match the mask, sorted by name regardless of case, each item
 * keeping the file's absolute path under Qt::UserRole; fileName reads that path back from the
 * current item when it is selected.
 */
#include "filelistbox.h"

#include <QDir>
#include <QFileIconProvider>

namespace {
constexpr int PathRole = Qt::UserRole;
}

TFileListBox::TFileListBox(const QString &mask, QWidget *parent)
    : QListWidget(parent), m_mask(mask) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &TFileListBox::changed);
}

void TFileListBox::setDirectory(const QString &directory) {
    const QString selected = fileName();
    m_directory = directory;
    // Signals are blocked while the list is rebuilt, so clearing and reselecting do not emit
    // changed.
    const QSignalBlocker quiet(this);
    clear();
    const QFileIconProvider icons;
    const QFileInfoList files = QDir(directory).entryInfoList(
        {m_mask}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &file : files) {
        auto *item = new QListWidgetItem(icons.icon(file), file.fileName(), this);
        item->setData(PathRole, file.absoluteFilePath());
        // Matching by absolute path reselects the previously selected file if it is still listed.
        if (file.absoluteFilePath() == selected) setCurrentItem(item);
    }
}

QString TFileListBox::fileName() const {
    const QListWidgetItem *item = currentItem();
    return item && item->isSelected() ? item->data(PathRole).toString() : QString();
}
