#pragma once

#include "common/programdir.h"

#include <QString>

class QWebEngineProfile;
class QWidget;
class TChromium;
class TStartPicture;

// The few operations of the main window that the subsystems use. Nothing
// else of the main window is reached from outside it.
class MainWindowApi {
public:
    virtual ~MainWindowApi() = default;

    virtual const ProgramDir &programDir() const = 0;
    virtual QWebEngineProfile *profile() const = 0;
    // The parent of the program's message boxes and dialogs.
    virtual QWidget *mainWidget() = 0;

    // The browser of the active tab (never null while the window exists).
    virtual TChromium *activeBrowser() const = 0;
    // Shows the active browser, loads the address in its main frame, focuses it.
    virtual void openInActiveTab(const QString &address) = 0;
    // "Создать вкладку".
    virtual void newTab() = 0;
    virtual TStartPicture *startPicture() const = 0;

    // The home page read at start-up.
    virtual QString homePage() const = 0;
    // The home page as the settings dialog's field holds it now.
    virtual QString homeFieldText() const = 0;
    // True once after the start-up decided to keep the start picture.
    virtual bool takeKeepStartPicture() = 0;
    virtual void requestCacheClean() = 0;

    // Hands an address to the desktop's default web browser.
    virtual bool openExternally(const QString &address) = 0;

    // "О Программе": the about window, shown modally.
    virtual void showAbout() = 0;
};
