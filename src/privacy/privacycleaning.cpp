/*
 * Adds "Почистить Куки" and "Почистить Кэш" to the given submenu. The first deletes the web
 * profile's cookies and tells the user; the second only tells the user and emits
 * cacheCleanRequested for a later cleaning.
 */
#include "privacycleaning.h"

#include "ui/mainwindowapi.h"
#include "ui/messagebox.h"

#include <QMenu>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

PrivacyCleaning::PrivacyCleaning(MainWindowApi &main, QWebEngineProfile *profile, QMenu *N7,
                                 QObject *parent)
    : QObject(parent), m_main(main), m_profile(profile) {
    QAction *N8 = N7->addAction(QStringLiteral("Почистить Куки"), this, &PrivacyCleaning::N8Click);
    N8->setObjectName(QStringLiteral("N8"));
    QAction *G2 = N7->addAction(QStringLiteral("Почистить Кэш"), this, &PrivacyCleaning::G2Click);
    G2->setObjectName(QStringLiteral("G2"));
}

void PrivacyCleaning::N8Click() {
    // Session and persistent cookies of every site; the engine deletes them on its own thread.
    m_profile->cookieStore()->deleteAllCookies();
    // The message appears as soon as the deletion is requested, not after the engine has finished.
    showInformation(m_main.mainWidget(), QStringLiteral("Cookie успешно почищены!"));
}

void PrivacyCleaning::G2Click() {
    showInformation(m_main.mainWidget(),
                    QStringLiteral("Кэш в данный момент используется и будет очищен после "
                                   "выключения программы."));
    emit cacheCleanRequested();
}
