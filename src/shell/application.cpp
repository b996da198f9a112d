#include "application.h"

#include "ui/icons.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QThread>
#include <QTranslator>
#include <future>

namespace {

void setUpStyleAndLocale(QApplication &app) {
    // No display name: Qt would append it to every title the window manager shows.
    app.setApplicationName(QStringLiteral("solvirta"));
    // Desktops match the window to its menu entry solvirta.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("solvirta"));
    // The forms are laid out in pixels for Tahoma at 96 dots per inch; a
    // screen that reports another density would cut their texts.
    app.setAttribute(Qt::AA_Use96Dpi);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setWindowIcon(Icons::app());
    // Russian whatever the machine's locale: the engine takes its menus, error
    // pages and dialogs from the default locale when it starts.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

std::future<QList<QTranslator *>> readFontsAndTranslations() {
    // The font database may be filled from any thread; reading a font file
    // and its glyph coverage takes a few milliseconds each.
    QThread *mainThread = QCoreApplication::instance()->thread();
    return std::async(std::launch::async, [mainThread] {
        // Wine's Tahoma has Cyrillic; without it the system's sans font stands in.
        for (const char *file :
             {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"}) {
            if (QFile::exists(QString::fromLatin1(file)))
                QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        QList<QTranslator *> translators;
        for (const char *catalogue : {"qtbase", "qtwebengine"}) {
            auto *translator = new QTranslator;
            if (translator->load(QLocale(QLocale::Russian, QLocale::Russia),
                                 QString::fromLatin1(catalogue), QStringLiteral("_"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                translator->moveToThread(mainThread);
                translators << translator;
            } else {
                delete translator;
            }
        }
        return translators;
    });
}

void useFontsAndTranslations(QApplication &app, std::future<QList<QTranslator *>> &read) {
    for (QTranslator *translator : read.get()) {
        translator->setParent(&app);
        QApplication::installTranslator(translator);
    }
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

} // namespace

void setUpApplication(QApplication &app) {
    // Fonts and translations are read on a thread meanwhile. It must be done
    // before the engine starts: the engine sets environment variables, and
    // fontconfig reads them on that thread (getenv beside setenv crashes).
    std::future<QList<QTranslator *>> read = readFontsAndTranslations();
    setUpStyleAndLocale(app);
    useFontsAndTranslations(app, read);
}
