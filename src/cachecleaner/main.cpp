#include "cleanerform.h"
#include "common/datalocation.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tidbrom"));
    // Its form is laid out in pixels for Tahoma at 96 dots per inch.
    app.setAttribute(Qt::AA_Use96Dpi);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The same Tahoma and Russian Qt texts as the main program, set up on its own.
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    if (QFile::exists(tahoma)) QFontDatabase::addApplicationFont(tahoma);
    QFont font(QStringLiteral("Tahoma"), 8);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&translator);

    // The folder whose Cache/ is cleaned: the one solvirta names when it starts
    // the cleaner, else the one solvirta would use from this program directory.
    QString data = DataLocation::folderFor(QCoreApplication::applicationDirPath());
    const QStringList args = QCoreApplication::arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--data"));
    if (at > 0 && at + 1 < args.size()) data = args.at(at + 1);
    if (!data.endsWith(u'/')) data += u'/';
    TForm1 form(QFile::encodeName(data).toStdString());
    form.show();
    form.activateWindow();
    return app.exec();
}
