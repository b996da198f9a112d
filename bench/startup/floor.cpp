// A minimal Qt WebEngine browser: one window, one view, one page.
#include <QApplication>
#include <QWebEngineView>
#include <unistd.h>

int main(int argc, char *argv[]) {
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setWindowTitle(QStringLiteral("floor"));
    view.resize(1073, 728);
    if (argc > 1) view.load(QUrl::fromUserInput(QString::fromLocal8Bit(argv[1])));
    view.showMaximized();
    return app.exec();
}
