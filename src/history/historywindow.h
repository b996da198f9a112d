#pragma once

#include <QDialog>

class HistoryModel;
class HistoryStore;
class MainWindowApi;
class QLineEdit;
class QListView;
class QPushButton;

// "История": the visited pages by day, a filter as you type, an entry opened
// in the active tab with Enter or a double click, the selected entries
// deleted with Delete or "Удалить".
class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    static inline const QString Title = QStringLiteral("История");

    HistoryWindow(HistoryStore &store, MainWindowApi &main, QWidget *parent = nullptr);

    HistoryModel &model() const { return *m_model; }

public slots:
    void openCurrent();
    void removeSelected();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HistoryStore &m_store;
    MainWindowApi &m_main;
    HistoryModel *m_model;
    QLineEdit *m_filter;
    QListView *m_list;
    QPushButton *m_remove;
};
