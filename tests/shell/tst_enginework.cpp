#include "browser/trequestfilter.h"
#include "httpserver.h"
#include "shell/engine.h"
#include "shell/enginework.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <unistd.h>

class TestEngineWork : public QObject {
    Q_OBJECT
private slots:
    // Threads run by now, reading the environment: neither the engine's start
    // (this is the first profile) nor the profile's creation, which points the
    // data location elsewhere for a moment, may add a variable. Adding one
    // reallocates the array the other threads read.
    void profileCreationKeepsTheEnvironmentInPlace() {
        QVERIFY(qEnvironmentVariableIsSet("XDG_DATA_HOME"));
        const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
        char **const before = environ;
        const auto count = [] {
            int n = 0;
            while (environ[n])
                ++n;
            return n;
        };
        const int variables = count();
        QTemporaryDir dir;
        createEngineProfile(ProgramDir(dir.path()), this, QStringLiteral("environment"));
        QCOMPARE(count(), variables);
        QCOMPARE(environ, before);
        QCOMPARE(qgetenv("XDG_DATA_HOME"), dataHome);
    }

    // A page's request leaves while only the engine's work runs; the
    // program's queued calls and the page's own signals wait for the event loop.
    void requestLeavesBeforeAnythingElseRuns() {
        TestHttpServer server;
        server.page("/", QStringLiteral("Первая"));
        QTemporaryDir dir;
        QWebEngineProfile *profile =
            createEngineProfile(ProgramDir(dir.path()), this, QStringLiteral("enginework"));
        const TRequestFilter *filter = requestFilterOf(profile);
        QVERIFY(filter);
        QWebEngineView view;
        view.setPage(new QWebEnginePage(profile, &view));
        view.resize(640, 480);
        view.show();
        bool queuedCallRan = false;
        bool loadStarted = false;
        QMetaObject::invokeMethod(
            this, [&] { queuedCallRan = true; }, Qt::QueuedConnection);
        connect(view.page(), &QWebEnginePage::loadStarted, this, [&] { loadStarted = true; });

        view.load(server.url());
        QVERIFY(!filter->anySeen());
        // Limits far above a start's: a slow machine must not fail this.
        QVERIFY(runEngineWorkUntil([filter] { return filter->anySeen(); }, 60000, 30000));
        QVERIFY(!queuedCallRan);
        QVERIFY(!loadStarted);

        QTRY_COMPARE(server.hits("/"), 1);
        QTRY_VERIFY(queuedCallRan && loadStarted);
        QTRY_COMPARE(view.title(), QStringLiteral("Первая"));
    }

    // With nothing left to fetch it stops once the engine has been idle a
    // moment, not at its limit.
    void stopsWhenTheEngineIsIdle() {
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!runEngineWorkUntil([] { return false; }, 120000, 50));
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QString::number(clock.elapsed())));
    }
};

SV_TEST_MAIN(TestEngineWork)
#include "tst_enginework.moc"
