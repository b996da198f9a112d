/*
 * Wires the browsing history into the main window. It adds an action and shortcut that open the
 * history window and a menu entry that clears the store. It also makes address suggestions that
 * share the same store, and its slots record visits and titles.
 */
#include "history.h"

#include "historymodel.h"
#include "historyrules.h"
#include "historywindow.h"
#include "ui/mainwindowapi.h"
#include "ui/messagebox.h"

#include <QAction>
#include <QMenu>

History::History(MainWindowApi &main, const ProgramDir &dir, QWidget *window, QMenu *viewMenu,
                 QMenu *cleanMenu, QObject *parent)
    : QObject(parent), m_main(main), m_dir(dir), m_store(dir.file(FileName)) {
    auto *show = new QAction(HistoryWindow::Title, this);
    show->setObjectName(QStringLiteral("actHistory"));
    show->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    // With the window shortcut context, Ctrl+H works anywhere inside the window that holds the
    // action.
    show->setShortcutContext(Qt::WindowShortcut);
    window->addAction(show);
    viewMenu->addSeparator();
    viewMenu->addAction(show);
    connect(show, &QAction::triggered, this, &History::showWindow);

    QAction *clear =
        cleanMenu->addAction(QStringLiteral("Почистить историю"), this, &History::clearHistory);
    clear->setObjectName(QStringLiteral("actClearHistory"));
}

History::~History() = default;

AddressSuggestions *History::suggestFor(QLineEdit *edtAddress,
                                        AddressSuggestions::CategoryName names) {
    return new AddressSuggestions(edtAddress, m_store, m_dir, std::move(names), this);
}

void History::pageLoaded(const QString &address, const QString &title, int httpStatus) {
    // Failed loads and addresses that isRecorded rejects are not stored.
    if (httpStatus == 0 || !HistoryRules::isRecorded(address)) return;
    m_store.addVisit(address, title);
}

void History::titleChanged(const QString &address, const QString &title) {
    if (HistoryRules::isRecorded(address)) m_store.setTitle(address, title);
}

void History::showWindow() {
    // The window is made on first use, parented to the main widget, and then kept.
    if (!m_window) m_window = new HistoryWindow(m_store, m_main, m_main.mainWidget());
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void History::clearHistory() {
    m_store.clear();
    // A hidden window is left as it is; only a shown one reads its rows again.
    if (m_window && m_window->isVisible()) m_window->model().reload();
    showInformation(m_main.mainWidget(), ClearedMessage);
}
