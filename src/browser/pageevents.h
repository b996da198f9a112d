#pragma once

#include <QObject>

class QLabel;
class QLineEdit;
class TabManager;
class TChromium;
class TStartPicture;

// The page-event handlers shared by every browser of the program. They act
// on the active tab whichever browser raised the event.
class PageEvents : public QObject {
    Q_OBJECT
public:
    PageEvents(TabManager &tabs, TStartPicture &startPicture, QLineEdit *edtAddress,
               QLabel *statusPanel, QObject *parent = nullptr);

    // Connects the handlers to a browser's events.
    void bind(TChromium *browser);

public slots:
    void crmKDbrowserAddressChange(TChromium *browser, const QString &url);
    void crmKDbrowserTitleChange(TChromium *browser, const QString &title);
    void crmKDbrowserStatusMessage(TChromium *browser, const QString &text);
    void crmKDbrowserLoadStart(TChromium *browser);
    void crmKDbrowserLoadEnd(TChromium *browser, int httpStatus);
    void crmKDbrowserBeforePopup(TChromium *browser, const QString &targetUrl);

private:
    TabManager &m_tabs;
    TStartPicture &m_startPicture;
    QLineEdit *m_edtAddress;
    QLabel *m_statusPanel;
};
