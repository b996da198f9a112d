/*
 * Handles the navigation buttons and the address field for the tab manager's active browser, which
 * is looked up afresh on each call. Back, forward and reload share historyStep, which skips a tab
 * still showing the start picture and then gives the page the keyboard. An event filter on the
 * address field makes Enter load the typed text in the focused frame and a double click select
 * everything. The home button gets its address through the hooks and shows a message when it is
 * empty.
 */
#include "navigation.h"

#include "tabmanager.h"
#include "tchromium.h"
#include "ui/mainwindowapi.h"
#include "ui/messagebox.h"

#include <QKeyEvent>
#include <QLineEdit>

Navigation::Navigation(MainWindowApi &main, TabManager &tabs, QLineEdit *edtAddress, Hooks hooks,
                       QObject *parent)
    : QObject(parent), m_main(main), m_tabs(tabs), m_hooks(std::move(hooks)),
      m_edtAddress(edtAddress) {
    m_edtAddress->installEventFilter(this);
}

template <typename Step> void Navigation::historyStep(Step step) {
    TChromium *browser = m_tabs.activeBrowser();
    // A tab still showing the start picture has no page to step through.
    if (!browser || browser->isHidden()) return;
    // Focus goes to the browser even when its engine browser does not exist yet and the step is
    // skipped.
    if (browser->browserExists()) step(browser);
    browser->setFocus();
}

void Navigation::ToolButton4Click() {
    historyStep([](TChromium *b) { b->GoBack(); });
}
void Navigation::ToolButton8Click() {
    historyStep([](TChromium *b) { b->GoForward(); });
}
void Navigation::btnRefreshClick() {
    historyStep([](TChromium *b) { b->Reload(); });
}

void Navigation::ToolButton15Click() {
    TChromium *browser = m_tabs.activeBrowser();
    if (!browser || m_edtAddress->text().isEmpty()) return;
    browser->show();
    // Unlike Enter, this shows the browser first and loads into the main frame.
    browser->loadInMainFrame(m_edtAddress->text());
}

void Navigation::ToolButton17Click() {
    const QString home = m_hooks.homeFieldText();
    if (home.isEmpty()) {
        showInformation(m_main.mainWidget(), NoHomePageMessage);
        return;
    }
    TChromium *browser = m_tabs.activeBrowser();
    if (!browser) return;
    // Shown before the existence check, so the start picture gives way even when the load cannot
    // start yet.
    if (browser->isHidden()) browser->show();
    if (!browser->browserExists()) return;
    browser->loadInFocusedFrame(home);
    browser->setFocus();
}

void Navigation::ToolButton2Click() {
    if (m_edtAddress->text().isEmpty()) return;
    m_main.openExternally(m_edtAddress->text()); // a failure is ignored
    TChromium *browser = m_tabs.activeBrowser();
    if (browser && browser->browserExists()) browser->setFocus();
}

bool Navigation::edtAddressKeyPress(QKeyEvent *event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    TChromium *browser = m_tabs.activeBrowser();
    // Returning false lets the line edit handle Enter itself when there is no page to load into.
    if (!browser || !browser->browserExists()) return false;
    // The browser shows itself when the load starts.
    browser->loadInFocusedFrame(m_edtAddress->text());
    return true;
}

void Navigation::edtAddressDblClick() {
    m_edtAddress->selectAll();
}

bool Navigation::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_edtAddress) {
        if (event->type() == QEvent::KeyPress)
            return edtAddressKeyPress(static_cast<QKeyEvent *>(event));
        if (event->type() == QEvent::MouseButtonDblClick) {
            edtAddressDblClick();
            // The event is consumed, so the line edit's own double-click word selection does not
            // replace the select-all.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
