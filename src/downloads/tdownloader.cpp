/*
 * Downloads a URL into a file on its own thread. Create starts a self-deleting TDownloader, and
 * its run does a blocking HTTP GET in a local event loop, writing through QSaveFile. Each instance
 * registers itself in a global set under a mutex. At quit, abortAll uses that set to abort every
 * reply and wait for the threads. g_running counts runs that have started and not yet ended.
 */
#include "tdownloader.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSet>

namespace {

// Bounds the wait at exit for a worker that is stuck in a write.
constexpr int kAbortWaitMs = 3000;

QMutex g_registryLock;
QSet<TDownloader *> g_downloaders; // under g_registryLock
std::atomic_int g_running{0};

} // namespace

void TDownloader::Create(const QString &URL, const QString &FileName) {
    // The quit hook is connected once, on the first Create, so qApp must exist by then.
    static const bool hooked = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &TDownloader::abortAll);
        return true;
    }();
    Q_UNUSED(hooked);
    auto *downloader = new TDownloader(URL, FileName);
    // Counted before start, so runningCount includes a thread that has not yet begun running.
    ++g_running;
    downloader->start();
}

TDownloader::TDownloader(const QString &URL, const QString &FileName)
    : FURL(URL), FFileName(FileName) {
    // After run returns, the object is deleted through the event loop of the thread that created
    // it. Its destructor then removes it from the registry.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
    QMutexLocker lock(&g_registryLock);
    g_downloaders.insert(this);
}

TDownloader::~TDownloader() {
    QMutexLocker lock(&g_registryLock);
    g_downloaders.remove(this);
}

int TDownloader::runningCount() {
    return g_running;
}

void TDownloader::abortAll() {
    // The lock is held across both loops, and a destructor needs the same lock, so no downloader
    // leaves the set while it is being aborted or waited on.
    QMutexLocker lock(&g_registryLock);
    for (TDownloader *downloader : std::as_const(g_downloaders))
        downloader->abort();
    // One deadline is shared by all threads, so the whole wait is bounded by 3 s rather than 3 s
    // for each thread.
    const QDeadlineTimer deadline(kAbortWaitMs);
    for (TDownloader *downloader : std::as_const(g_downloaders))
        downloader->wait(deadline);
}

void TDownloader::abort() {
    QMutexLocker lock(&m_replyLock);
    m_aborted = true;
    // The reply belongs to the worker thread, so abort is queued to that thread's event loop
    // rather than called here.
    if (m_reply) QMetaObject::invokeMethod(m_reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void TDownloader::run() {
    Execute();
    // Decremented once Execute returns, whether it succeeded or failed.
    --g_running;
}

void TDownloader::Execute() {
    QSaveFile file(FFileName);
    // Never write into the target itself: a failure must leave it untouched.
    file.setDirectWriteFallback(false);
    // If the save file cannot be opened, nothing is downloaded.
    if (!file.open(QIODevice::WriteOnly)) return;

    // The manager lives on this thread's stack and is destroyed when Execute returns.
    QNetworkAccessManager http;
    QNetworkRequest request(QUrl(FURL, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::UserAgentHeader, UserAgent);
    // Redirects are followed, except from HTTPS to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = http.get(request);
    bool written = true;
    // Data is written as it arrives. A failed write aborts the reply and is remembered in
    // `written`.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (file.write(reply->readAll()) < 0) {
            written = false;
            reply->abort();
        }
    });
    {
        // m_reply is published and m_aborted checked under the same lock abort() takes, so an
        // abort arriving before or after this point still stops the reply.
        QMutexLocker lock(&m_replyLock);
        m_reply = reply;
        if (m_aborted) reply->abort();
    }
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    {
        QMutexLocker lock(&m_replyLock);
        // Cleared before the reply is used further, so a later abort() no longer queues a call to
        // it.
        m_reply = nullptr;
    }

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply with no HTTP status, as for a non-HTTP URL, counts as success; otherwise only a 2xx
    // status does.
    const bool httpOk = !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
    if (written && reply->error() == QNetworkReply::NoError && httpOk &&
        file.write(reply->readAll()) >= 0) {
        file.commit();
        return;
    }
    // Any failure discards the download, so the target stays as it was.
    file.cancelWriting();
    // QSaveFile removes its temporary file when it goes without a commit.
}
