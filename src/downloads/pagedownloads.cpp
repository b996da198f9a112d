/*
 * Handles the profile's download requests. requested asks for a path, points the engine at the
 * partial file, and appends an Item whose row is its index in m_items. Each signal from that
 * request calls update with the row; update copies progress, computes speed, moves or removes the
 * partial file on a final state, and emits itemChanged. No code here removes an item, so rows held
 * by views and lambdas keep pointing at the same download.
 */
#include "pagedownloads.h"

#include "downloadfiles.h"
#include "ui/filedialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

PageDownloads::PageDownloads(QWebEngineProfile *profile, QWidget *dialogParent,
                             std::function<bool(const QUrl &)> openUrl, QObject *parent)
    : QObject(parent), m_dialogParent(dialogParent), m_openUrl(std::move(openUrl)) {
    m_folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // With no usable downloads folder, the dialog starts in the home folder.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir()) m_folder = QDir::homePath();
    connect(profile, &QWebEngineProfile::downloadRequested, this, &PageDownloads::requested);
}

int PageDownloads::runningCount() const {
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [](const Item &item) { return item.state == State::Running; }));
}

QString PageDownloads::askPath(const QString &suggestedName) {
    FileQuestion question;
    question.name = QStringLiteral("dlgSaveDownload");
    question.title = DialogTitle;
    question.save = true;
    question.suggestedName = suggestedName;
    return askFilePath(m_dialogParent, question, m_folder);
}

void PageDownloads::requested(QWebEngineDownloadRequest *request) {
    // Only a fresh request is handled; one already accepted or finished is left alone.
    if (request->state() != QWebEngineDownloadRequest::DownloadRequested) return;
    const QString path = askPath(request->downloadFileName());
    // An empty path means the dialog was dismissed.
    if (path.isEmpty()) {
        request->cancel();
        return;
    }
    const QString partial = DownloadFiles::partialPath(path);
    QFile::remove(partial); // a leftover of an earlier, broken run
    // The engine writes under the partial name; the final name is taken only in update once the
    // download completes.
    request->setDownloadDirectory(QFileInfo(partial).absolutePath());
    request->setDownloadFileName(QFileInfo(partial).fileName());

    Item item;
    item.request = request;
    item.fileName = QFileInfo(path).fileName();
    item.path = path;
    item.total = request->totalBytes();
    item.clock.start();
    m_items.push_back(item);
    // The lambdas capture the row index rather than a reference, since push_back may reallocate
    // the vector.
    const int row = int(m_items.size()) - 1;
    connect(request, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            [this, row] { update(row); });
    connect(request, &QWebEngineDownloadRequest::totalBytesChanged, this,
            [this, row] { update(row); });
    connect(request, &QWebEngineDownloadRequest::stateChanged, this, [this, row] { update(row); });
    // The connections are made before accept, so state changes that follow reach update.
    request->accept();
    emit itemAdded(row);
}

void PageDownloads::update(int row) {
    Item &item = m_items.at(row);
    QWebEngineDownloadRequest *request = item.request;
    // A deleted request, or an item no longer Running, is ignored, so a late signal cannot move or
    // remove the file a second time.
    if (!request || item.state != State::Running) return;
    item.received = request->receivedBytes();
    item.total = request->totalBytes();
    // Speed is measured over windows of at least 500 ms. For example, 600000 bytes in 600 ms gives
    // 1000000 bytes a second.
    if (item.clock.elapsed() >= 500) {
        item.speed = (item.received - item.bytesAtClock) * 1000.0 / item.clock.elapsed();
        item.bytesAtClock = item.received;
        item.clock.restart();
    }
    const QString partial = DownloadFiles::partialPath(item.path);
    switch (request->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
        // If the rename fails the item becomes Failed, and finish has already removed the partial
        // file.
        item.state = DownloadFiles::finish(partial, item.path, &item.error) ? State::Completed
                                                                            : State::Failed;
        item.speed = 0;
        break;
    case QWebEngineDownloadRequest::DownloadCancelled:
        item.state = State::Cancelled;
        QFile::remove(partial);
        break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
        item.state = State::Failed;
        item.error = request->interruptReasonString();
        QFile::remove(partial);
        break;
    default:
        break;
    }
    emit itemChanged(row);
}

void PageDownloads::cancel(int row) {
    // This only asks the engine to cancel; the item becomes Cancelled once stateChanged reaches
    // update.
    if (QWebEngineDownloadRequest *request = m_items.at(row).request) request->cancel();
}

bool PageDownloads::open(int row) const {
    const Item &item = m_items.at(row);
    // Only a completed download is opened; the result of m_openUrl is passed back to the caller.
    return item.state == State::Completed && m_openUrl(QUrl::fromLocalFile(item.path));
}

bool PageDownloads::showInFolder(int row) const {
    // Opens the containing folder, whatever state the item is in.
    return m_openUrl(QUrl::fromLocalFile(QFileInfo(m_items.at(row).path).absolutePath()));
}
