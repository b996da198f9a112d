#include "privacycleaning.h"

#include "shell/mainwindowapi.h"
#include "shell/messagebox.h"

#include <QMenu>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

PrivacyCleaning::PrivacyCleaning(MainWindowApi &main, QMenu *N7, QObject *parent)
    : QObject(parent), m_main(main) {
    QAction *N8 = N7->addAction(QStringLiteral("Почистить Куки"), this, &PrivacyCleaning::N8Click);
    N8->setObjectName(QStringLiteral("N8"));
    QAction *G2 = N7->addAction(QStringLiteral("Почистить Кэш"), this, &PrivacyCleaning::G2Click);
    G2->setObjectName(QStringLiteral("G2"));
}

void PrivacyCleaning::N8Click() {
    // Session and persistent cookies of every site; the engine deletes them on its own thread.
    m_main.profile()->cookieStore()->deleteAllCookies();
    showInformation(m_main.mainWidget(), QStringLiteral("Cookie успешно почищены!"));
}

void PrivacyCleaning::G2Click() {
    showInformation(m_main.mainWidget(),
                    QStringLiteral("Кэш в данный момент используется и будет очищен после "
                                   "выключения программы."));
    m_main.requestCacheClean();
}
