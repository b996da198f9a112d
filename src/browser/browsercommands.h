#pragma once

#include <QList>
#include <QObject>

class Navigation;
class QAction;
class QKeySequence;
class QLineEdit;
class QMenu;
class TabManager;
class TChromium;
class TPageControl;
class QWidget;

// The keyboard commands of the browser window. They belong to the main
// window, so they work wherever its keyboard focus is (the page included),
// and the menus list them with their keys. Each acts through the command a
// button or a tab of the window already has.
class BrowserCommands : public QObject {
    Q_OBJECT
public:
    // The keys are the window's: `window` gets the actions.
    BrowserCommands(QWidget *window, TabManager &tabs, Navigation &navigation,
                    TPageControl *pgctabs, QLineEdit *edtAddress, QObject *parent = nullptr);

    // Tabs, pages and finding go into `commandsMenu`, the zoom into `viewMenu`.
    void addToMenus(QMenu *commandsMenu, QMenu *viewMenu);

    QAction *action(const QString &objectName) const;

    // "Масштаб: 125 %"
    static QString zoomText(double factor);

signals:
    // The zoom of the shown page changed; the text says to what.
    void zoomChanged(const QString &text);

public slots:
    // Ctrl+W: the active tab, by the close rule of the tabs' close buttons.
    void closeActiveTab();
    void nextTab();
    void previousTab();
    void focusAddress();
    void stopLoading();
    void findInPage();
    void zoomIn();
    void zoomOut();
    void zoomReset();

private:
    QAction *add(const QString &name, const QString &text, const QList<QKeySequence> &keys);
    void selectTab(int step);
    // The active page, when it shows one (not the start picture).
    TChromium *shownBrowser() const;
    void setZoom(double factor);
    void updateStop();
    void updateZoomLevel();

    QWidget *m_window;
    TabManager &m_tabs;
    TPageControl *m_pgctabs;
    QLineEdit *m_edtAddress;
    QList<QAction *> m_tabActions, m_pageActions, m_zoomActions;
    QAction *m_stop = nullptr;
    QAction *m_zoomLevel = nullptr; // shows the level, does nothing
};
