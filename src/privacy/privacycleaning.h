#pragma once

#include <QObject>

class MainWindowApi;
class QMenu;
class QWebEngineProfile;

// "Почистить Куки" at once through the engine; "Почистить Кэш" deferred to
// the cleaner program that the main window starts at close.
class PrivacyCleaning : public QObject {
    Q_OBJECT
public:
    // Adds its two items to the "Почистить" submenu.
    PrivacyCleaning(MainWindowApi &main, QWebEngineProfile *profile, QMenu *N7,
                    QObject *parent = nullptr);

signals:
    // The cache is to be cleaned once the program has closed.
    void cacheCleanRequested();

public slots:
    void N8Click();
    void G2Click();

private:
    MainWindowApi &m_main;
    QWebEngineProfile *m_profile;
};
