#pragma once

#include "closedtabs.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <optional>

class QLineEdit;
class QWebEngineProfile;
class TChromium;
class TPageControl;
class TStartPicture;

// The tabs of the main window: the new-tab command, switching, the close
// rule, remembered addresses and the hand-over of pop-ups.
class TabManager : public QObject {
    Q_OBJECT
public:
    TabManager(QWebEngineProfile *profile, TStartPicture &startPicture, TPageControl *pgctabs,
               QWidget *pnlnavigation, QLineEdit *edtAddress, QObject *parent = nullptr);

    // Called for every new browser, to bind the shared page-event handlers.
    void setBrowserBinder(std::function<void(TChromium *)> binder) { m_bind = std::move(binder); }

    TChromium *activeBrowser() const;
    int activeTag() const;
    int tabCounter() const { return m_tabCounter; }
    int hoveredTab() const { return m_hoveredTab; }

    QString tabAddress(int tag) const { return m_tabAddresses.value(tag); }
    void setActiveTabAddress(const QString &address);
    void setActiveTabCaption(const QString &caption);

    // Safe from any thread: the tab opens on the next tick of the 1 ms timer.
    void requestPopup(const QString &url);

    // Shows the active browser, loads the address in its main frame, focuses it.
    void openInActiveTab(const QString &address);
    // Loads in the active browser's main frame and leaves the keyboard where
    // it is; the load start shows the browser.
    void loadInActiveTab(const QString &address);

    // The addresses of the open tabs, left to right (tabs without a page left out).
    QStringList openAddresses() const;
    const ClosedTabs &closedTabs() const { return m_closed; }
    // Ctrl+Shift+T: a closed tab again at its place, with its address and
    // its back/forward history; `position` 0 is the last one closed.
    bool reopenClosedTab(int position = 0);

    // A browser made before the window, its page already asked for: the next
    // new tab is its place. It joins that tab's sheet at once, so the window
    // is made knowing it holds a page view (adding one to a window already on
    // screen makes the window anew), but it is bound to the page handlers,
    // and browserCreated() emitted, only with bindTakenBrowser().
    void takeInNextTab(TChromium *browser);
    void bindTakenBrowser();

signals:
    // A new tab's browser, bound and placed on its sheet.
    void browserCreated(TChromium *browser);
    // A tab opened or closed, or the active tab's address changed.
    void tabsChanged();

public slots:
    void ToolButton9Click();
    void pgctabsChange();
    // True when the tab closes.
    bool pgctabsCloseBtnClick(int index);
    void pgctabsMouseMove(int hoveredIndex) { m_hoveredTab = hoveredIndex; }
    void tmrcreatetabTimer();

private:
    QWebEngineProfile *m_profile;
    TStartPicture &m_startPicture;
    TPageControl *m_pgctabs;
    QWidget *m_pnlnavigation;
    QLineEdit *m_edtAddress;
    std::function<void(TChromium *)> m_bind;
    QPointer<TChromium> m_unboundBrowser; // taken, not bound yet

    TChromium *browserOf(const QWidget *sheet) const;
    void bindNewBrowser(TChromium *browser);

    int m_tabCounter = 0;
    QHash<int, QString> m_tabAddresses; // by tag, of the open tabs
    int m_hoveredTab = 0;

    QMutex m_popupLock;
    QString m_popupUrl;          // PopupUrl, under m_popupLock
    bool m_popupPending = false; // PopupPending, under m_popupLock
    std::optional<QString> m_openingPopup;
    QTimer m_tmrcreatetab;
    ClosedTabs m_closed;
};
