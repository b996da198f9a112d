#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/resource.h>

// One way for a write to fail, laid out around one file of a program
// directory. Each bites when the tests run as root too, who ignores
// permission bits:
//   ReadOnlyFolder  the file's folder is read-only, and this thread gives up
//                   the capability that lets root write there anyway;
//   MissingFolder   the file's folder is not there;
//   DiskFull        a small file system over the file's folder, filled up
//                   (a tmpfs mount where allowed, else a file size limit);
//   FileIsFolder    a folder stands where the file should be.
class DiskFault {
public:
    enum Kind { ReadOnlyFolder, MissingFolder, DiskFull, FileIsFolder };
    static QString name(Kind kind);

    // `target`: the file a writer is about to write.
    DiskFault(Kind kind, const QString &target);
    ~DiskFault();
    DiskFault(const DiskFault &) = delete;
    DiskFault &operator=(const DiskFault &) = delete;

    // Makes the fault bite from here on; false (and `error`) when it could not.
    // Remembers what the folder holds, to be compared by changes().
    bool arm(QString *error);
    // What is no longer as at arm(): a changed or missing file, a file left
    // behind, a folder made. Call before disarm().
    QStringList changes() const;
    void disarm();

    // How the fault was made, for the test's log.
    QString technique() const { return m_technique; }

private:
    QStringList listing() const;

    Kind m_kind;
    QString m_target;
    QString m_folder;
    bool m_armed = false;
    QString m_technique;
    QByteArray m_before; // the target's bytes at arm()
    bool m_targetExisted = false;
    QStringList m_listing;
    bool m_mounted = false;
    bool m_limited = false;
    rlimit m_savedLimit{};
    quint32 m_savedCaps[2]{};
};
