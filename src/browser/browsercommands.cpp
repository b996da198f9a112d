/*
 * Builds the window's keyboard commands as QActions owned by this object and added to the main
 * window, and connects each to a slot of the tab manager, the navigation or this class. The
 * actions are kept in three lists so that addToMenus can later place them in two menus. The
 * zoom-level item exists only after addToMenus, so every update of it first checks m_zoomLevel.
 * Zoom and find act only on a shown page, found through shownBrowser. The Esc action is enabled
 * only while the active page loads; that state is refreshed on each tab change and on each new
 * browser's load start and end.
 */
#include "browsercommands.h"

#include "findbar.h"
#include "navigation.h"
#include "pagecontrol.h"
#include "tabmanager.h"
#include "tchromium.h"
#include "zoomsteps.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>

BrowserCommands::BrowserCommands(QWidget *window, TabManager &tabs, Navigation &navigation,
                                 TPageControl *pgctabs, QLineEdit *edtAddress, QObject *parent)
    : QObject(parent), m_window(window), m_tabs(tabs), m_pgctabs(pgctabs),
      m_edtAddress(edtAddress) {
    using K = QKeySequence;
    // The order of each list is the order of its items in the menus.
    m_tabActions = {
        add(QStringLiteral("actNewTab"), QStringLiteral("Новая вкладка"),
            {K(Qt::CTRL | Qt::Key_T)}),
        add(QStringLiteral("actCloseTab"), QStringLiteral("Закрыть вкладку"),
            {K(Qt::CTRL | Qt::Key_W), K(Qt::CTRL | Qt::Key_F4)}),
        add(QStringLiteral("actNextTab"), QStringLiteral("Следующая вкладка"),
            {K(Qt::CTRL | Qt::Key_Tab), K(Qt::CTRL | Qt::Key_PageDown)}),
        // Shift+Tab arrives as Backtab.
        add(QStringLiteral("actPreviousTab"), QStringLiteral("Предыдущая вкладка"),
            {K(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), K(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
             K(Qt::CTRL | Qt::Key_PageUp)}),
    };
    // m_stop is assigned inside the list so that updateStop can reach the Esc action directly; it
    // has to be set before updateStop runs at the end of the constructor.
    m_pageActions = {
        add(QStringLiteral("actAddress"), QStringLiteral("Перейти в адресную строку"),
            {K(Qt::CTRL | Qt::Key_L), K(Qt::Key_F6)}),
        add(QStringLiteral("actBack"), QStringLiteral("Предыдущая страница"),
            {K(Qt::ALT | Qt::Key_Left)}),
        add(QStringLiteral("actForward"), QStringLiteral("Следующая страница"),
            {K(Qt::ALT | Qt::Key_Right)}),
        add(QStringLiteral("actReload"), QStringLiteral("Обновить"),
            {K(Qt::Key_F5), K(Qt::CTRL | Qt::Key_R)}),
        m_stop = add(QStringLiteral("actStop"), QStringLiteral("Остановить загрузку"),
                     {K(Qt::Key_Escape)}),
        add(QStringLiteral("actFind"), QStringLiteral("Найти на странице..."),
            {K(Qt::CTRL | Qt::Key_F)}),
    };
    m_zoomActions = {
        add(QStringLiteral("actZoomIn"), QStringLiteral("Увеличить масштаб"),
            {K(Qt::CTRL | Qt::Key_Plus), K(Qt::CTRL | Qt::Key_Equal)}),
        add(QStringLiteral("actZoomOut"), QStringLiteral("Уменьшить масштаб"),
            {K(Qt::CTRL | Qt::Key_Minus)}),
        add(QStringLiteral("actZoomReset"), QStringLiteral("Обычный масштаб"),
            {K(Qt::CTRL | Qt::Key_0)}),
    };

    // The action is looked up by object name through action(). A name that add never gave yields a
    // null sender, and no connection is made.
    const auto on = [this](const char *name, auto *receiver, auto slot) {
        connect(action(QString::fromLatin1(name)), &QAction::triggered, receiver, slot);
    };
    on("actNewTab", &m_tabs, &TabManager::ToolButton9Click);
    on("actCloseTab", this, &BrowserCommands::closeActiveTab);
    on("actNextTab", this, &BrowserCommands::nextTab);
    on("actPreviousTab", this, &BrowserCommands::previousTab);
    on("actAddress", this, &BrowserCommands::focusAddress);
    on("actBack", &navigation, &Navigation::ToolButton4Click);
    on("actForward", &navigation, &Navigation::ToolButton8Click);
    on("actReload", &navigation, &Navigation::btnRefreshClick);
    on("actStop", this, &BrowserCommands::stopLoading);
    on("actFind", this, &BrowserCommands::findInPage);
    on("actZoomIn", this, &BrowserCommands::zoomIn);
    on("actZoomOut", this, &BrowserCommands::zoomOut);
    on("actZoomReset", this, &BrowserCommands::zoomReset);

    // Esc is the page's own key except while the page loads.
    connect(m_pgctabs->tabBar(), &QTabBar::currentChanged, this, &BrowserCommands::updateStop);
    // Each browser the tab manager makes gets its load start and load end connected here, because
    // these are the moments the Stop action's state can change. Using this as the context object
    // drops the connections when this object is destroyed.
    connect(&m_tabs, &TabManager::browserCreated, this, [this](TChromium *browser) {
        connect(browser, &TChromium::OnLoadStart, this, &BrowserCommands::updateStop);
        connect(browser, &TChromium::OnLoadEnd, this, &BrowserCommands::updateStop);
    });
    // Sets the initial state before any tab change or load has happened.
    updateStop();
}

QAction *BrowserCommands::add(const QString &name, const QString &text,
                              const QList<QKeySequence> &keys) {
    // Parented to this object, so action() finds it as a direct child.
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcuts(keys);
    // With the window-wide context the keys fire wherever focus is inside the window, the page
    // included.
    action->setShortcutContext(Qt::WindowShortcut);
    // On the window itself, so the keys work with every menu closed.
    m_window->addAction(action);
    return action;
}

QAction *BrowserCommands::action(const QString &objectName) const {
    return findChild<QAction *>(objectName, Qt::FindDirectChildrenOnly);
}

void BrowserCommands::addToMenus(QMenu *commandsMenu, QMenu *viewMenu) {
    commandsMenu->addActions(m_tabActions);
    commandsMenu->addSeparator();
    commandsMenu->addActions(m_pageActions);
    viewMenu->addSeparator();
    viewMenu->addActions(m_zoomActions);
    // Starts at the normal level; the real level of the active tab is read each time the menu
    // opens.
    m_zoomLevel = viewMenu->addAction(zoomText(ZoomSteps::Normal));
    m_zoomLevel->setObjectName(QStringLiteral("actZoomLevel"));
    m_zoomLevel->setEnabled(false);
    // Each tab has its own zoom: read it when the menu opens.
    connect(viewMenu, &QMenu::aboutToShow, this, &BrowserCommands::updateZoomLevel);
}

QString BrowserCommands::zoomText(double factor) {
    // Rounds to a whole percent: a factor of 1.25 gives 125 and "Масштаб: 125 %", and 0.333 gives
    // 33.
    return QStringLiteral("Масштаб: %1 %").arg(qRound(factor * 100));
}

void BrowserCommands::updateZoomLevel() {
    // Without a shown page the item reads the normal level.
    TChromium *browser = shownBrowser();
    if (m_zoomLevel)
        m_zoomLevel->setText(zoomText(browser ? browser->zoomFactor() : ZoomSteps::Normal));
}

void BrowserCommands::closeActiveTab() {
    // Goes through the same handler as a tab's close button, so the close rules match.
    m_tabs.pgctabsCloseBtnClick(m_pgctabs->currentIndex());
}

void BrowserCommands::nextTab() {
    selectTab(1);
}

void BrowserCommands::previousTab() {
    selectTab(-1);
}

void BrowserCommands::selectTab(int step) {
    const int count = m_pgctabs->count();
    // With one tab or none there is nothing to move to, and this also keeps the modulo below away
    // from zero.
    if (count < 2) return;
    // As a click on the tab: the tab strip reports it as the user's change.
    m_pgctabs->tabBar()->setCurrentIndex((m_pgctabs->currentIndex() + step + count) % count);
}

void BrowserCommands::focusAddress() {
    // The whole address is selected so that typing replaces it.
    m_edtAddress->setFocus(Qt::ShortcutFocusReason);
    m_edtAddress->selectAll();
}

TChromium *BrowserCommands::shownBrowser() const {
    TChromium *browser = m_tabs.activeBrowser();
    // Null when there is no active browser, when it is hidden behind the start picture, or when
    // its engine browser does not exist yet.
    return browser && !browser->isHidden() && browser->browserExists() ? browser : nullptr;
}

void BrowserCommands::stopLoading() {
    // Uses the active browser even when it is hidden, unlike the zoom and find commands.
    if (TChromium *browser = m_tabs.activeBrowser()) browser->stop();
}

void BrowserCommands::findInPage() {
    // of() returns null for a null browser, so nothing opens without a shown page; create makes
    // the tab's bar on first use.
    if (TFindBar *bar = TFindBar::of(shownBrowser(), true)) bar->open();
}

void BrowserCommands::setZoom(double factor) {
    TChromium *browser = shownBrowser();
    // Without a shown page nothing changes, and neither the menu text nor the signal is updated.
    if (!browser) return;
    browser->setZoomFactor(factor);
    if (m_zoomLevel) m_zoomLevel->setText(zoomText(factor));
    emit zoomChanged(zoomText(factor));
}

void BrowserCommands::zoomIn() {
    // The new factor is the step above the current one, so repeated presses climb step by step.
    if (TChromium *browser = shownBrowser()) setZoom(ZoomSteps::larger(browser->zoomFactor()));
}

void BrowserCommands::zoomOut() {
    if (TChromium *browser = shownBrowser()) setZoom(ZoomSteps::smaller(browser->zoomFactor()));
}

void BrowserCommands::zoomReset() {
    setZoom(ZoomSteps::Normal);
}

void BrowserCommands::updateStop() {
    TChromium *browser = m_tabs.activeBrowser();
    // Enabled only when an active browser exists and reports that it is loading.
    m_stop->setEnabled(browser && browser->isLoading());
}
