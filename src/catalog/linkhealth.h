#pragma once

#include "linkcheck.h"
#include "linkhealthstore.h"

#include <QObject>

// The catalogue's link health: runs one check at a time at the user's
// request and keeps every result, with its date, in the data folder.
class LinkHealth : public QObject {
    Q_OBJECT
public:
    // `storePath`: the results file; what it holds is shown until the next check.
    explicit LinkHealth(const QString &storePath, QObject *parent = nullptr);
    // A check still running stops; what it found is kept.
    ~LinkHealth() override;

    LinkChecker &checker() { return m_checker; }
    const LinkResult *result(const QString &entry) const { return m_store.find(entry); }
    bool isRunning() const { return m_checker.isRunning(); }

    // False when a check is running already.
    bool check(const QStringList &entries);
    void cancel() { m_checker.cancel(); }
    // Entries that were replaced by the addresses they moved to: those
    // addresses answered in the same check. Returns a message when the
    // results could not be kept.
    QString adoptMoved(const QList<LinkResult> &moved);

signals:
    void started(int total);
    void progress(int done, int total);
    void resultReady(const LinkResult &result);
    // `saveError`: the results could not be kept (a message for the user).
    void finished(bool cancelled, const QString &saveError);

private:
    QString save();

    LinkChecker m_checker;
    LinkHealthStore m_store;
};
