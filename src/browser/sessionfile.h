#pragma once

#include <QString>
#include <QStringList>

// session.ini in the data folder: whether the tabs of the last session come
// back at the next start, and those tabs' addresses, left to right. (The
// program's own settings files keep only what they always held.)
struct SessionFile {
    static inline const QString FileName = QStringLiteral("session.ini");

    bool restoreTabs = false;
    QStringList tabs;

    static SessionFile read(const QString &path);
    // Atomic; every other line of the file is kept.
    bool write(const QString &path, QString *error = nullptr) const;
};
