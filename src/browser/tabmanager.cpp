/*
 * Creates, closes, reopens and tracks the browser tabs. Each tab is a sheet widget whose integer
 * "Tag" property comes from a counter that only grows. Its browser is the sheet's direct child
 * named by TabRules::browserName for that tag, and m_tabAddresses keeps the last address per tag
 * for the address edit. New tabs start with the browser hidden under the start picture until a
 * load starts. Closed tabs are pushed onto m_closed with address, caption and serialized history.
 * Popups are handed over through a mutex-guarded slot and a timer, so the tab is made on the
 * manager's thread.
 */
#include "tabmanager.h"

#include "pagecontrol.h"
#include "tabrules.h"
#include "tchromium.h"
#include "ui/icons.h"
#include "ui/startpicture.h"

#include <QDataStream>
#include <QGridLayout>
#include <QIODevice>
#include <QLineEdit>
#include <QThread>
#include <QWebEngineHistory>
#include <utility>

namespace {
constexpr const char *kTagProperty = "Tag";

int sheetTag(const QWidget *sheet) {
    // A null sheet, or one without the property, gives tag 0.
    return sheet ? sheet->property(kTagProperty).toInt() : 0;
}
} // namespace

TabManager::TabManager(QWebEngineProfile *profile, TStartPicture &startPicture,
                       TPageControl *pgctabs, QWidget *pnlnavigation, QLineEdit *edtAddress,
                       QObject *parent)
    : QObject(parent), m_profile(profile), m_startPicture(startPicture), m_pgctabs(pgctabs),
      m_pnlnavigation(pnlnavigation), m_edtAddress(edtAddress) {
    m_tmrcreatetab.setObjectName(QStringLiteral("tmrcreatetab"));
    // The timer only defers tab creation to the event loop; tmrcreatetabTimer stops it at once, so
    // each start gives one tick.
    m_tmrcreatetab.setInterval(1);
    connect(&m_tmrcreatetab, &QTimer::timeout, this, &TabManager::tmrcreatetabTimer);
    connect(m_pgctabs, &TPageControl::tabChangedByUser, this, &TabManager::pgctabsChange);
    connect(m_pgctabs, &TPageControl::closeButtonClicked, this, &TabManager::pgctabsCloseBtnClick);
    connect(m_pgctabs, &TPageControl::hoveredTabChanged, this, &TabManager::pgctabsMouseMove);
}

TChromium *TabManager::activeBrowser() const {
    return browserOf(m_pgctabs->currentWidget());
}

TChromium *TabManager::browserOf(const QWidget *sheet) const {
    if (!sheet) return nullptr;
    // Null when the sheet has no direct child with the name built from its tag.
    return sheet->findChild<TChromium *>(TabRules::browserName(sheetTag(sheet)),
                                         Qt::FindDirectChildrenOnly);
}

int TabManager::activeTag() const {
    return sheetTag(m_pgctabs->currentWidget());
}

void TabManager::setActiveTabAddress(const QString &address) {
    // With no tab open the tag is 0, so the address is stored under key 0.
    m_tabAddresses.insert(activeTag(), address);
    emit tabsChanged();
}

void TabManager::setActiveTabCaption(const QString &caption) {
    const int index = m_pgctabs->currentIndex();
    if (index >= 0) m_pgctabs->setTabText(index, caption);
}

void TabManager::ToolButton9Click() {
    // Incremented first, so tags start at 1 and are never reused.
    ++m_tabCounter;
    auto *sheet = new QWidget;
    auto *grid = new QGridLayout(sheet);
    grid->setContentsMargins(0, 0, 0, 0);
    const int index = m_pgctabs->addTab(sheet, TabRules::EmptyTabCaption, Icons::tabPage());
    // Every new tab calls this; only the first call places the navigation panel.
    m_pgctabs->setHeaderWidget(m_pnlnavigation);
    m_edtAddress->update();
    // A programmatic switch, so pgctabsChange does not run for the new tab.
    m_pgctabs->setCurrentIndex(index);
    sheet->setProperty(kTagProperty, m_tabCounter);
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(m_tabCounter));

    // A taken browser has no parent until its tab is made.
    const bool taken = m_unboundBrowser && !m_unboundBrowser->parent();
    // The browser given to takeInNextTab is used only while it is still parentless; otherwise a
    // fresh browser is made and bound here.
    TChromium *browser = taken ? m_unboundBrowser.data() : new TChromium(m_profile, sheet);
    browser->setParent(sheet);
    grid->addWidget(browser, 0, 0);
    // A taken browser is bound later through bindTakenBrowser, not here.
    if (!taken) bindNewBrowser(browser);
    // Named after the new tag, which is how browserOf finds it.
    browser->setObjectName(TabRules::browserName(m_tabCounter));

    if (m_pgctabs->window()->isVisible()) browser->setFocus();
    m_edtAddress->clear();

    // A popup tab loads its requested address at once.
    if (m_openingPopup) browser->loadInFocusedFrame(*m_openingPopup);
    // Every new tab starts with its browser hidden and the start picture on its sheet; PageEvents
    // shows the browser at its load start.
    browser->hide();
    m_startPicture.moveOnto(sheet);
    m_pgctabs->window()->update();
    emit tabsChanged();
}

void TabManager::takeInNextTab(TChromium *browser) {
    // Only the next ToolButton9Click uses it, and only while it has no parent.
    m_unboundBrowser = browser;
}

void TabManager::bindNewBrowser(TChromium *browser) {
    if (m_bind) m_bind(browser);
    emit browserCreated(browser);
}

void TabManager::bindTakenBrowser() {
    // Gone already when its tab was closed first.
    if (TChromium *browser = std::exchange(m_unboundBrowser, nullptr)) bindNewBrowser(browser);
}

void TabManager::pgctabsChange() {
    TChromium *browser = activeBrowser();
    if (!browser) return;
    const QString address = m_tabAddresses.value(activeTag());
    // A tab whose browser has not started loading shows the start picture again on its sheet.
    if (browser->isHidden()) {
        m_startPicture.moveOnto(m_pgctabs->currentWidget());
        m_edtAddress->setText(address);
        return;
    }
    // The picture goes back to the panel, where the tab control covers it.
    m_startPicture.moveToBrowserPanel();
    browser->setFocus();
    m_edtAddress->setText(address);
}

bool TabManager::pgctabsCloseBtnClick(int index) {
    const auto next =
        TabRules::activeIndexAfterClose(m_pgctabs->currentIndex(), m_pgctabs->count());
    // When TabRules gives no next index, or the index is out of range, nothing is closed and false
    // is returned.
    if (!next || index < 0 || index >= m_pgctabs->count()) return false;
    // The picture must not go down with the sheet.
    m_startPicture.moveToBrowserPanel();
    QWidget *closing = m_pgctabs->widget(index);
    ClosedTab closed;
    closed.index = index;
    // The browser's own url is used, because m_tabAddresses is written only for whichever tab was
    // active.
    if (const auto *browser = browserOf(closing)) closed.address = browser->url().toString();
    closed.caption = m_pgctabs->tabText(index);
    // History is saved only when it has entries; an empty blob makes reopenClosedTab load the
    // address instead.
    if (auto *browser = browserOf(closing); browser && browser->history()->count()) {
        QDataStream out(&closed.history, QIODevice::WriteOnly);
        out << *browser->history();
    }
    m_closed.push(closed);
    // Tags are never reused: a closed tab's address would only pile up.
    m_tabAddresses.remove(sheetTag(closing));
    // removeTab only takes the sheet out of the control; deletion follows below.
    m_pgctabs->removeTab(index);
    if (auto *browser = browserOf(closing)) browser->detach();
    closing->hide();
    closing->deleteLater(); // with its browser, once its events are delivered
    // setCurrentIndex reports no user change, so pgctabsChange is called directly to update
    // picture, focus and address.
    m_pgctabs->setCurrentIndex(*next);
    pgctabsChange();
    emit tabsChanged();
    return true;
}

bool TabManager::reopenClosedTab(int position) {
    const std::optional<ClosedTab> closed = m_closed.take(position);
    if (!closed) return false;
    ToolButton9Click();
    // Example: a tab closed at index 5 with 3 tabs left comes back at index 3, the last place,
    // since the new tab makes 4.
    const int at = std::min(closed->index, m_pgctabs->count() - 1);
    // The new tab is current after ToolButton9Click, so it stays current after the move.
    m_pgctabs->moveTab(m_pgctabs->currentIndex(), at);
    TChromium *browser = activeBrowser();
    if (!closed->history.isEmpty()) {
        // Restoring the history loads its current entry; the load start shows the page.
        QDataStream in(closed->history);
        in >> *browser->history();
    } else {
        // Without history the address is loaded, which also shows the browser and focuses it.
        openInActiveTab(closed->address);
    }
    return true;
}

QStringList TabManager::openAddresses() const {
    QStringList addresses;
    // Each browser's own page: the shared address events name the active tab,
    // whichever browser raised them.
    for (int i = 0; i < m_pgctabs->count(); ++i) {
        const auto *browser = browserOf(m_pgctabs->widget(i));
        const QUrl url = browser ? browser->url() : QUrl();
        // Tabs with no page yet, or a blank page, are left out.
        if (!url.isEmpty() && url != QUrl(QStringLiteral("about:blank")))
            addresses << url.toString();
    }
    return addresses;
}

void TabManager::requestPopup(const QString &url) {
    {
        QMutexLocker lock(&m_popupLock);
        m_popupUrl = url;
        m_popupPending = true;
    }
    // A QTimer must be started from its own thread, so from any other thread the start is queued
    // to it.
    if (QThread::currentThread() == thread())
        m_tmrcreatetab.start();
    else
        QMetaObject::invokeMethod(&m_tmrcreatetab, qOverload<>(&QTimer::start),
                                  Qt::QueuedConnection);
}

void TabManager::tmrcreatetabTimer() {
    m_tmrcreatetab.stop();
    {
        // Taken together, so a request arriving meanwhile waits for the next tick.
        QMutexLocker lock(&m_popupLock);
        if (!m_popupPending) return;
        // Several requests before one tick collapse into one tab for the last url.
        m_openingPopup = m_popupUrl;
        m_popupPending = false;
    }
    ToolButton9Click();
    // Cleared after use, so later ToolButton9Click calls open empty tabs.
    m_openingPopup.reset();
}

void TabManager::openInActiveTab(const QString &address) {
    TChromium *browser = activeBrowser();
    if (!browser) return;
    if (browser->isHidden()) browser->show();
    // When browserExists is false the browser is shown and focused but nothing is loaded.
    if (browser->browserExists()) browser->loadInMainFrame(address);
    browser->setFocus();
}

void TabManager::loadInActiveTab(const QString &address) {
    TChromium *browser = activeBrowser();
    // Unlike openInActiveTab, this neither shows a hidden browser nor moves focus.
    if (browser && browser->browserExists()) browser->loadInMainFrame(address);
}
