#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>

// One running solvirta per data folder: a second start hands its addresses to
// the first through a local socket of the user's, named after the data
// folder, and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &dataFolder, QObject *parent = nullptr);

    static QString serverName(const QString &dataFolder);

    // True when a running instance took the addresses (none: just come to
    // the front); this one then has nothing more to do.
    bool handOver(const QStringList &addresses);
    // Listens for later starts. A socket left by a crashed run is replaced.
    bool listen();

signals:
    // From a later start; empty when it gave no address.
    void addressesReceived(const QStringList &addresses);

private:
    void readRequest(class QLocalSocket *socket);

    QString m_name;
    QLocalServer m_server;
};
