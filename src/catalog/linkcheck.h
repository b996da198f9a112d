#pragma once

#include "linkprobe.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QObject>
#include <deque>

// Checks many entries at once within limits: at most options.maxParallel
// requests in flight, at most options.perHost to one host. Each distinct
// entry that is a web address is checked once and reported once; headings
// and other texts are left out. Nothing is checked until start().
class LinkChecker : public QObject {
    Q_OBJECT
public:
    explicit LinkChecker(const LinkCheckOptions &options = {}, QObject *parent = nullptr);
    ~LinkChecker() override;

    void setResolver(LinkResolver resolve) { m_resolve = std::move(resolve); }
    const LinkCheckOptions &options() const { return m_options; }
    // For the next start().
    void setOptions(const LinkCheckOptions &options) { m_options = options; }

    // Returns the number of entries that will be checked (0: finished at once).
    int start(const QStringList &entries);
    // No request is sent any more; those in flight are dropped unreported.
    void cancel();
    bool isRunning() const { return m_running; }
    int total() const { return m_total; }
    int done() const { return m_done; }

signals:
    void resultReady(const LinkResult &result);
    void progress(int done, int total);
    void finished(bool cancelled);

private:
    struct Waiting {
        QString entry;
        QUrl address;
    };
    struct HostQueue {
        std::deque<LinkProbe *> continuing; // probes between two requests go first
        std::deque<Waiting> fresh;
        int inFlight = 0;
        bool hasWork() const { return !continuing.empty() || !fresh.empty(); }
    };

    // Drops the waiting work and the probes in flight.
    void stop();
    void dispatch();
    void requestEnded(LinkProbe *probe, const QString &host);
    void enqueue(LinkProbe *probe);
    void end(bool cancelled);

    LinkCheckOptions m_options;
    LinkResolver m_resolve;
    QNetworkAccessManager m_network;
    QHash<QString, HostQueue> m_hosts;
    QStringList m_hostOrder;  // the hosts in the order their work came
    qsizetype m_nextHost = 0; // where the next round over the hosts starts
    int m_inFlight = 0;
    int m_total = 0;
    int m_done = 0;
    bool m_running = false;
};
