#pragma once

#include "linkresult.h"

#include <QHash>
#include <QString>

// The results of the last checks, one per entry, kept in a file of the data
// folder until the next check of that entry. A damaged file counts as none.
class LinkHealthStore {
public:
    static inline const QString FileName = QStringLiteral("linkhealth.json");

    explicit LinkHealthStore(const QString &path) : m_path(path) {}

    const QString &path() const { return m_path; }
    // Replaces what is held by the file's results; false (and nothing held)
    // when it is missing or damaged.
    bool load();
    // Atomically; on failure `error` says why.
    bool save(QString *error = nullptr) const;

    const LinkResult *find(const QString &entry) const;
    void put(const LinkResult &result);
    int size() const { return int(m_results.size()); }

private:
    QString m_path;
    QHash<QString, LinkResult> m_results;
};
