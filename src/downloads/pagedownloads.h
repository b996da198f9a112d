#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

class QWebEngineDownloadRequest;
class QWebEngineProfile;
class QWidget;

// The downloads that pages (and the engine's own save items) start: each asks
// where to save, runs under a partial name and is put in place when complete.
class PageDownloads : public QObject {
    Q_OBJECT
public:
    static inline const QString DialogTitle = QStringLiteral("Сохранить файл");

    enum class State { Running, Completed, Cancelled, Failed };

    struct Item {
        QPointer<QWebEngineDownloadRequest> request;
        QString fileName; // the name it is saved under
        QString path;     // where it is when complete
        State state = State::Running;
        qint64 received = 0;
        qint64 total = -1; // unknown
        double speed = 0;  // bytes a second, while running
        QString error;     // why it failed
        QElapsedTimer clock;
        qint64 bytesAtClock = 0;
    };

    // `dialogParent` parents the save dialog. `openUrl` opens a file or a
    // folder with the desktop's programs.
    PageDownloads(QWebEngineProfile *profile, QWidget *dialogParent,
                  std::function<bool(const QUrl &)> openUrl, QObject *parent = nullptr);

    const std::vector<Item> &items() const { return m_items; }
    int runningCount() const;
    // The folder the save dialog opens in: the last one used, at first the
    // desktop's downloads folder.
    QString folder() const { return m_folder; }

    void cancel(int row);
    bool open(int row) const;
    bool showInFolder(int row) const;

signals:
    void itemAdded(int row);
    void itemChanged(int row);

private:
    void requested(QWebEngineDownloadRequest *request);
    void update(int row);
    QString askPath(const QString &suggestedName);

    QWidget *m_dialogParent;
    std::function<bool(const QUrl &)> m_openUrl;
    QString m_folder;
    std::vector<Item> m_items;
};
