#pragma once

#include <QWidget>
#include <vector>

class PageDownloads;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

// "Загрузки": the downloads of this session, newest first, each with its
// name, size, progress and speed and what can be done with it.
class TfrmDownloads : public QWidget {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("Загрузки");

    TfrmDownloads(PageDownloads &downloads, QWidget *parent);

    // Shows the window, or brings it to the front.
    void open();

private:
    struct Row {
        QWidget *widget;
        QLabel *name;
        QLabel *status;
        QProgressBar *progress;
        QPushButton *cancel;
        QPushButton *openFile;
        QPushButton *showFolder;
    };
    void addRow(int row);
    void updateRow(int row);

    PageDownloads &m_downloads;
    QVBoxLayout *m_rows;
    QLabel *m_empty;
    std::vector<Row> m_rowWidgets;
};
