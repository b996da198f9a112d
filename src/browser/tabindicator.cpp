/*
 * Drives each tab's icon from its browser's load signals. m_progress holds the browsers that are
 * loading, with their last progress. While it is non-empty, a 90 ms timer calls turn, which
 * advances a shared step and draws a loading icon on each of their tabs. When a load finishes, the
 * page's own icon or the default one comes back. A browser's tab is found through its parent
 * sheet, so a browser not on a sheet is skipped.
 */
#include "tabindicator.h"

#include "pagecontrol.h"
#include "tchromium.h"
#include "ui/icons.h"

TabIndicator::TabIndicator(TPageControl *pgctabs, QObject *parent)
    : QObject(parent), m_pgctabs(pgctabs) {
    m_turn.setInterval(90);
    connect(&m_turn, &QTimer::timeout, this, &TabIndicator::turn);
}

void TabIndicator::watch(TChromium *browser) {
    connect(browser, &QWebEngineView::loadStarted, this, [this, browser] { loadStarted(browser); });
    connect(browser, &QWebEngineView::loadProgress, this,
            [this, browser](int progress) { loadProgress(browser, progress); });
    connect(browser, &QWebEngineView::loadFinished, this,
            [this, browser] { loadFinished(browser); });
    connect(browser, &QWebEngineView::iconChanged, this, [this, browser] {
        // A site icon that arrives mid-load waits; loadFinished shows it.
        if (!m_progress.contains(browser)) showPageIcon(browser);
    });
    connect(browser, &QObject::destroyed, this, [this, browser] {
        // Drops a browser destroyed mid-load, so turn never reaches a deleted browser, and stops
        // the timer once none are loading.
        m_progress.remove(browser);
        if (m_progress.isEmpty()) m_turn.stop();
    });
}

int TabIndicator::tabOf(TChromium *browser) const {
    return m_pgctabs->indexOf(browser->parentWidget());
}

void TabIndicator::loadStarted(TChromium *browser) {
    // A restarted load resets its progress to 0; the direct turn call draws the arc before the
    // first tick.
    m_progress.insert(browser, 0);
    if (!m_turn.isActive()) m_turn.start();
    turn();
}

void TabIndicator::loadProgress(TChromium *browser, int progress) {
    auto it = m_progress.find(browser);
    // Progress from a browser not in the table, such as one already finished, is ignored.
    if (it != m_progress.end()) *it = progress;
}

void TabIndicator::loadFinished(TChromium *browser) {
    m_progress.remove(browser);
    if (m_progress.isEmpty()) m_turn.stop();
    showPageIcon(browser);
}

void TabIndicator::showPageIcon(TChromium *browser) {
    const int index = tabOf(browser);
    // -1 when the browser's sheet is not in the tab control.
    if (index < 0) return;
    const QIcon icon = browser->icon();
    m_pgctabs->setTabIcon(index, icon.isNull() ? Icons::tabPage() : icon);
}

void TabIndicator::turn() {
    ++m_step;
    for (auto it = m_progress.cbegin(); it != m_progress.cend(); ++it) {
        const int index = tabOf(it.key());
        if (index >= 0) m_pgctabs->setTabIcon(index, Icons::loading(m_step, it.value()));
    }
}
