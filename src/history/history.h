#pragma once

#include "addresssuggestions.h"
#include "historystore.h"

#include <QObject>
#include <memory>

class HistoryWindow;
class MainWindowApi;
class QAction;
class QMenu;

// The history of the main window: records the pages the tabs load, "История"
// in "Вид" (Ctrl+H), "Почистить историю" in "Почистить", and the address
// edit's suggestions. The database in the data folder opens on first use.
class History : public QObject {
    Q_OBJECT
public:
    static inline const QString FileName = QStringLiteral("history.sqlite");
    static inline const QString ClearedMessage = QStringLiteral("История почищена!");

    // Ctrl+H is the window's: `window` gets the action.
    History(MainWindowApi &main, const ProgramDir &dir, QWidget *window, QMenu *viewMenu,
            QMenu *cleanMenu, QObject *parent = nullptr);
    ~History() override;

    HistoryStore &store() { return m_store; }
    HistoryWindow *window() const { return m_window; }
    // The drop-down for the address edit; after the edit's other key handlers.
    AddressSuggestions *suggestFor(QLineEdit *edtAddress, AddressSuggestions::CategoryName names);

public slots:
    // A tab's page finished loading; httpStatus 0 is a load that failed.
    void pageLoaded(const QString &address, const QString &title, int httpStatus);
    void titleChanged(const QString &address, const QString &title);
    void showWindow();
    void clearHistory();

private:
    MainWindowApi &m_main;
    ProgramDir m_dir;
    HistoryStore m_store;
    HistoryWindow *m_window = nullptr;
};
