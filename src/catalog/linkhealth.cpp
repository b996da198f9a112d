/*
 * Puts a LinkHealthStore behind LinkChecker: each result is put into the store as it arrives and
 * passed on, and when a run ends the store is saved, with the outcome of the save sent along with
 * finished. check filters and deduplicates the entries and then emits started with their count.
 */
#include "linkhealth.h"
#include "common/fileerrors.h"

LinkHealth::LinkHealth(const QString &storePath, QObject *parent)
    : QObject(parent), m_checker(LinkCheckOptions{}, this), m_store(storePath) {
    // A file that cannot be read leaves the store empty.
    m_store.load();
    connect(&m_checker, &LinkChecker::progress, this, &LinkHealth::progress);
    connect(&m_checker, &LinkChecker::resultReady, this, [this](const LinkResult &result) {
        m_store.put(result);
        emit resultReady(result);
    });
    // What was found before a cancel is kept too.
    connect(&m_checker, &LinkChecker::finished, this,
            [this](bool cancelled) { emit finished(cancelled, save()); });
}

LinkHealth::~LinkHealth() {
    if (!isRunning()) return;
    // Disconnected first so that the cancel's finished signal reaches no receiver; the save is
    // then made here.
    m_checker.disconnect(this);
    m_checker.cancel();
    save(); // at the program's end there is no one left to tell of a failure
}

bool LinkHealth::check(const QStringList &entries) {
    if (isRunning()) return false;
    QStringList checked;
    for (const QString &entry : entries)
        if (LinkCheck::addressOf(entry).isValid()) checked << entry;
    // The count sent with started is the number the checker will report as its total.
    checked.removeDuplicates();
    emit started(int(checked.size()));
    m_checker.start(checked);
    return true;
}

QString LinkHealth::adoptMoved(const QList<LinkResult> &moved) {
    for (const LinkResult &old : moved) {
        // For example, a result for "x" that moved to "y" is stored again as a working result for
        // "y", with the same date and timing; the result for "x" stays in the store.
        if (old.state != LinkState::Moved) continue;
        LinkResult now = old;
        now.entry = old.movedTo;
        now.state = LinkState::Working;
        now.movedTo.clear();
        now.redirects.clear();
        m_store.put(now);
    }
    return save();
}

QString LinkHealth::save() {
    QString error;
    // An empty message means the results were written.
    if (m_store.save(&error)) return {};
    return FileErrors::writeFailed(m_store.path(), error);
}
