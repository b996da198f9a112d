#pragma once

#include "shell/mainform.h"

#include <QTemporaryDir>
#include <QUrl>
#include <memory>

class QWebEngineProfile;

// A main window in a fresh temporary program directory (with the shipped
// wallpapers), its own profile, and a recorder in place of the desktop's browser.
class MainFormFixture {
public:
    MainFormFixture();
    ~MainFormFixture();

    // Write a settings file (or any file) before start().
    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;
    QString path(const QString &relative = {}) const;
    // From now on the user's files go to path("data"), as for an installed
    // copy; the program directory keeps only the shipped files.
    void useSeparateDataFolder();

    // Creates and shows the window, waits until it is exposed and active.
    TMainForm &start();
    // The same in two steps: the window made, not yet shown; then shown.
    TMainForm &create();
    TMainForm &show();
    TMainForm &form() { return *m_form; }
    // Closes through the window's close path and destroys it.
    void close();

    QList<QUrl> openedExternally;
    // Changes the window's options before start() creates it.
    std::function<void(TMainForm::Options &)> adjustOptions;

private:
    QTemporaryDir m_dir;
    bool m_separateData = false;
    QWebEngineProfile *m_profile = nullptr;
    std::unique_ptr<TMainForm> m_form;
};
