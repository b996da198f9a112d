/*
 * Runs one batch of link checks through queues kept per host. start groups the distinct entries
 * that have a valid address by lower-cased host; dispatch hands out requests in rounds within the
 * overall and per-host limits; each probe's requestEnded either reports a finished result or puts
 * the probe back in its host's continuing queue for its next request. Probes stay children of the
 * checker until they finish, so stop can delete the ones still working.
 */
#include "linkcheck.h"

#include <QSet>

LinkChecker::LinkChecker(const LinkCheckOptions &options, QObject *parent)
    : QObject(parent), m_options(options),
      m_resolve([](const QUrl &url) { return std::optional<QUrl>(url); }) {
    m_network.setAutoDeleteReplies(false);
}

LinkChecker::~LinkChecker() {
    stop(); // told to no one: the receivers may be gone already
}

int LinkChecker::start(const QStringList &entries) {
    // A run still going reports finished(true) before its state is reset.
    cancel();
    m_hosts.clear();
    m_hostOrder.clear();
    m_nextHost = 0;
    m_total = 0;
    m_done = 0;
    QSet<QString> seen;
    for (const QString &entry : entries) {
        const QUrl address = LinkCheck::addressOf(entry);
        // Duplicates are found by the entry's text, so two texts that differ but have the same
        // address are both checked.
        if (!address.isValid() || seen.contains(entry)) continue;
        seen.insert(entry);
        const QString host = address.host().toLower();
        if (!m_hosts.contains(host)) m_hostOrder << host;
        m_hosts[host].fresh.push_back({entry, address});
        ++m_total;
    }
    m_running = true;
    emit progress(0, m_total);
    // With nothing to check, progress(0, 0) is followed at once by finished(false).
    if (m_total == 0)
        end(false);
    else
        dispatch();
    return m_total;
}

void LinkChecker::cancel() {
    if (!m_running) return;
    stop();
    emit finished(true);
}

void LinkChecker::stop() {
    m_running = false;
    for (QObject *child : children())
        if (auto *probe = qobject_cast<LinkProbe *>(child)) delete probe;
    m_hosts.clear();
    m_inFlight = 0;
}

void LinkChecker::dispatch() {
    // Round after round over the hosts, one request per host and round, so
    // that no host waits while another has every free place.
    bool sent = true;
    // Rounds repeat until one sends nothing, the overall limit is reached, or the run stops.
    while (m_running && m_inFlight < m_options.maxParallel && sent) {
        sent = false;
        const qsizetype hosts = m_hostOrder.size();
        for (qsizetype i = 0; i < hosts && m_inFlight < m_options.maxParallel; ++i) {
            // With 3 hosts and m_nextHost at 2, the round visits 2, 0, 1.
            const qsizetype index = (m_nextHost + i) % hosts;
            const QString host = m_hostOrder[index];
            HostQueue &queue = m_hosts[host];
            if (!queue.hasWork() || queue.inFlight >= m_options.perHost) continue;
            LinkProbe *probe;
            if (!queue.continuing.empty()) {
                probe = queue.continuing.front();
                queue.continuing.pop_front();
            } else {
                const Waiting waiting = queue.fresh.front();
                queue.fresh.pop_front();
                probe = new LinkProbe(waiting.entry, waiting.address, m_options, m_network,
                                      m_resolve, this);
            }
            ++queue.inFlight;
            ++m_inFlight;
            // Single-shot, so each request end is handled once; the probe is connected again each
            // time it is sent.
            connect(
                probe, &LinkProbe::requestEnded, this,
                [this, probe, host] { requestEnded(probe, host); }, Qt::SingleShotConnection);
            m_nextHost = (index + 1) % hosts;
            sent = true;
            probe->sendNext();
        }
    }
}

void LinkChecker::requestEnded(LinkProbe *probe, const QString &host) {
    // Both counts drop before anything is reported, so a receiver that starts more work sees the
    // places freed.
    --m_hosts[host].inFlight;
    --m_inFlight;
    if (probe->isDone()) {
        ++m_done;
        const LinkResult result = probe->result();
        probe->deleteLater();
        probe->setParent(nullptr); // no longer among the probes cancel() drops
        emit resultReady(result);
        if (!m_running) return; // cancelled by a receiver
        emit progress(m_done, m_total);
        if (m_done == m_total) {
            end(false);
            return;
        }
    } else {
        // The probe's host can be one not yet in the order; enqueue then appends it.
        enqueue(probe);
    }
    dispatch();
}

void LinkChecker::enqueue(LinkProbe *probe) {
    const QString host = probe->host();
    if (!m_hosts.contains(host)) m_hostOrder << host;
    m_hosts[host].continuing.push_back(probe);
}

void LinkChecker::end(bool cancelled) {
    m_running = false;
    emit finished(cancelled);
}
