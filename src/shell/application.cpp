#include "application.h"

#include "ui/appstyle.h"
#include "ui/icons.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

void setUpStyleAndLocale(QApplication &app) {
    // No display name: Qt would append it to every title the window manager shows.
    app.setApplicationName(QStringLiteral("solvirta"));
    // Desktops match the window to its menu entry solvirta.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("solvirta"));
    // The forms are laid out in pixels for Tahoma at 96 dots per inch; a
    // screen that reports another density would cut their texts.
    app.setAttribute(Qt::AA_Use96Dpi);
    app.setStyle(new AppStyle);
    app.setWindowIcon(Icons::app());
    // Russian whatever the machine's locale: the engine takes its menus, error
    // pages and dialogs from the default locale when it starts.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void useFontsAndTranslations(QApplication &app) {
    // Wine's Tahoma has Cyrillic; without it the system's sans font stands in.
    for (const char *file :
         {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
        if (QFile::exists(QString::fromLatin1(file)))
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    }
    for (const char *catalogue : {"qtbase", "qtwebengine"}) {
        auto *translator = new QTranslator(&app);
        if (translator->load(QLocale(QLocale::Russian, QLocale::Russia),
                             QString::fromLatin1(catalogue), QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QApplication::installTranslator(translator);
        else
            delete translator;
    }
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

} // namespace

void setUpApplication(QApplication &app) {
    setUpStyleAndLocale(app);
    useFontsAndTranslations(app);
}
