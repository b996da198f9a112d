#pragma once

#include <QMutex>
#include <QThread>
#include <atomic>

class QNetworkReply;

// Saves one web resource to a file on a thread of its own, with its own HTTP
// client and file, and reports nothing. The body goes to a temporary file
// beside the target, which replaces the target only when the whole transfer
// succeeded: a failure leaves an existing file as it was.
class TDownloader final : public QThread {
    Q_OBJECT
public:
    static inline const QByteArray UserAgent = QByteArrayLiteral(
        "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.36 (KHTML, like Gecko) "
        "Chrome/29.0.1531.0 Safari/537.36");

    // Starts at once; the downloader frees itself when done. Call on the
    // window thread.
    static void Create(const QString &URL, const QString &FileName);

    // Cuts off every running transfer and waits only for its temporary file
    // to go; done when the application quits.
    static void abortAll();
    // Downloaders whose transfer has not ended yet.
    static int runningCount();

protected:
    void run() override;

private:
    TDownloader(const QString &URL, const QString &FileName);
    ~TDownloader() override;
    void abort();
    void Execute();

    const QString FURL;
    const QString FFileName;

    QMutex m_replyLock;
    QNetworkReply *m_reply = nullptr; // lives on the worker thread, under m_replyLock
    bool m_aborted = false;           // under m_replyLock
};
