/*
 * Connects each browser's page events to the main window's shared address edit, status panel and
 * tabs. Every handler ignores which browser sent the event and acts on the active tab through
 * TabManager. A load start is what reveals a new tab's hidden browser in place of the start
 * picture.
 */
#include "pageevents.h"

#include "tabmanager.h"
#include "tabrules.h"
#include "tchromium.h"
#include "ui/startpicture.h"

#include <QLabel>
#include <QLineEdit>

PageEvents::PageEvents(TabManager &tabs, TStartPicture &startPicture, QLineEdit *edtAddress,
                       QLabel *statusPanel, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_startPicture(startPicture), m_edtAddress(edtAddress),
      m_statusPanel(statusPanel) {}

void PageEvents::bind(TChromium *browser) {
    connect(browser, &TChromium::OnAddressChange, this, &PageEvents::crmKDbrowserAddressChange);
    connect(browser, &TChromium::OnTitleChange, this, &PageEvents::crmKDbrowserTitleChange);
    connect(browser, &TChromium::OnStatusMessage, this, &PageEvents::crmKDbrowserStatusMessage);
    connect(browser, &TChromium::OnLoadStart, this, &PageEvents::crmKDbrowserLoadStart);
    connect(browser, &TChromium::OnLoadEnd, this, &PageEvents::crmKDbrowserLoadEnd);
    connect(browser, &TChromium::OnBeforePopup, this, &PageEvents::crmKDbrowserBeforePopup);
}

void PageEvents::crmKDbrowserAddressChange(TChromium *, const QString &url) {
    m_edtAddress->setText(url);
    // about:blank is shown as an empty address edit and stored as an empty address for the tab.
    if (m_edtAddress->text() == QLatin1String("about:blank")) m_edtAddress->clear();
    // Stores the edit's text, after that clearing, as the active tab's address; pgctabsChange puts
    // it back when the user returns to this tab.
    m_tabs.setActiveTabAddress(m_edtAddress->text());
}

void PageEvents::crmKDbrowserTitleChange(TChromium *, const QString &title) {
    m_tabs.setActiveTabCaption(TabRules::captionForTitle(title));
}

void PageEvents::crmKDbrowserStatusMessage(TChromium *, const QString &text) {
    m_statusPanel->setText(text);
}

void PageEvents::crmKDbrowserLoadStart(TChromium *) {
    TChromium *active = m_tabs.activeBrowser();
    // The keep flag is fetched at every load start, whether or not the active browser is hidden.
    const bool keepPicture = m_startPicture.takeKeepStartPicture();
    // A hidden active browser is shown at its load start unless the start picture is to stay; the
    // picture then goes back to the browser panel.
    if (active && active->isHidden() && !keepPicture) {
        m_startPicture.moveToBrowserPanel();
        active->show();
    }
}

void PageEvents::crmKDbrowserLoadEnd(TChromium *, int) {}

void PageEvents::crmKDbrowserBeforePopup(TChromium *, const QString &targetUrl) {
    // The popup becomes a new tab through TabManager, whose requestPopup accepts calls from any
    // thread.
    m_tabs.requestPopup(targetUrl);
}
