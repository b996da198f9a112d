#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class MainWindowApi;
class QToolBar;

// The quick-site toolbar tlbFavorite at the left end of the bookmarks bar,
// and the developer's contact link on the navigation toolbar.
class QuickSiteBar : public QObject {
    Q_OBJECT
public:
    QuickSiteBar(MainWindowApi &main, QToolBar *tlbFastUrl, QObject *parent = nullptr);

    QToolBar *toolbar() const { return m_tlbFavorite; }
    // Button name -> address. Tests point these at a local server.
    QHash<QString, QString> &addresses() { return m_addresses; }

signals:
    // A new tab is to open (and become the active one) before the contact page loads.
    void newTabRequested();

public slots:
    // Any of the fourteen buttons: its address in the active tab.
    void quickSiteClick(const QString &button);
    // "Написать письмо разработчику": the contact page in a new tab.
    void ToolButton3Click();

private:
    MainWindowApi &m_main;
    QToolBar *m_tlbFavorite;
    QHash<QString, QString> m_addresses;
};
