#pragma once

#include <QString>

class QWidget;

// What the subsystems ask of the main window. Everything else they need comes
// through their constructors; requests that go up are signals.
class MainWindowApi {
public:
    virtual ~MainWindowApi() = default;

    // The parent of the program's message boxes and dialogs.
    virtual QWidget *mainWidget() = 0;
    // Shows the active browser, loads the address in its main frame, focuses it.
    virtual void openInActiveTab(const QString &address) = 0;
    // Hands an address to the desktop's default web browser; false when it refused.
    virtual bool openExternally(const QString &address) = 0;
};
