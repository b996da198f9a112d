/*
 * Drives the main window's privacy menu through its named actions and checks both the messages
 * they show and their side effects. A local test HTTP server records every request, so the
 * presence of cookies is judged by the Cookie header the browser sent on the next load of /check.
 * Signals from the profile's cookie store count cookies as they are added and removed. The cache
 * case writes an executable script into the fixture's folder, then reads the file the script
 * appends to after the window closes, to tell whether a process was started and how many times.
 */
#include "browser/tchromium.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "testmain.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>

namespace {

// Expected text of the information box that the N8 action shows, with or without any cookies
// stored.
const QString kCookiesCleared = QStringLiteral("Cookie успешно почищены!");
// Expected text for each G2 trigger, since the cache is only marked here and is cleared after the
// program closes.
const QString kCacheDeferred =
    QStringLiteral("Кэш в данный момент используется и будет очищен после выключения программы.");

// Finds an action by object name anywhere under the form and fires it synchronously, so any
// message box it opens is caught by a MessageCatcher created before the call.
void trigger(TMainForm &form, const char *name) {
    QAction *action = form.findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY(action);
    action->trigger();
}

} // namespace

// Each slot builds its own MainFormFixture, so no window or profile state carries over from one
// case to the next.
class TestPrivacy : public QObject {
    Q_OBJECT

    // Loads a page into the active tab and waits until the server saw it.
    static void load(TMainForm &form, TestHttpServer &server, const QByteArray &path) {
        // Counting hits before opening means a repeat load of a path still needs a fresh request:
        // /check already seen once gives before = 1, so the wait needs 2.
        const int before = server.hits(path);
        form.openInActiveTab(server.address(QString::fromLatin1(path)));
        QTRY_VERIFY_WITH_TIMEOUT(server.hits(path) > before, 20000);
    }
    // Walks every recorded request and keeps the Cookie header of the last one to the path, so an
    // empty result means either no such request or no cookie sent with it.
    static QByteArray lastCookieHeader(const TestHttpServer &server, const QByteArray &path) {
        QByteArray cookie;
        for (const TestHttpServer::Request &r : server.requests()) {
            if (r.path == path) cookie = r.headers.value("cookie");
        }
        return cookie;
    }

private slots:
    // Joins each action's object name and caption, so a renamed, recaptioned or reordered item in
    // the clean submenu fails the compare.
    void menuItems() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        auto *clean = form.findChild<QMenu *>(QStringLiteral("N7"));
        QVERIFY(clean);
        QStringList captions;
        for (QAction *a : clean->actions())
            captions << a->objectName() + u'=' + a->text();
        QCOMPARE(captions, (QStringList{"N8=Почистить Куки", "G2=Почистить Кэш",
                                        "actClearHistory=Почистить историю"}));
    }

    void cookiesAreDeleted() {
        TestHttpServer server;
        TestHttpServer::Response setter;
        // The server cookie lives an hour on every path, and the page's script sets a second one,
        // so two cookieAdded signals are awaited.
        setter.headers.append(
            qMakePair(QByteArray("Set-Cookie"), QByteArray("srv=1; Max-Age=3600; Path=/")));
        setter.body = "<html><head><title>c</title></head><body><script>"
                      "document.cookie = 'scr=1; path=/';</script></body></html>";
        server.route("/set", setter);
        server.page("/check", QStringLiteral("check"));

        MainFormFixture fx;
        TMainForm &form = fx.start();
        QWebEngineCookieStore *store = form.profile()->cookieStore();
        QSignalSpy added(store, &QWebEngineCookieStore::cookieAdded);
        QSignalSpy removed(store, &QWebEngineCookieStore::cookieRemoved);
        load(form, server, "/set");
        // Both cookies must be in the store before /check is requested, or its header could lack
        // the one set by the script.
        QTRY_VERIFY_WITH_TIMEOUT(added.count() >= 2, 20000);
        load(form, server, "/check");
        QVERIFY(lastCookieHeader(server, "/check").contains("scr=1"));

        MessageCatcher catcher;
        trigger(form, "N8");
        QCOMPARE(catcher.texts(), QStringList{kCookiesCleared});
        QCOMPARE(catcher.messages[0].title, QStringLiteral("Сольвирта"));
        QCOMPARE(catcher.messages[0].icon, QMessageBox::Information);

        // Removal from the store is asynchronous, so the test waits for two cookieRemoved signals
        // before the next request.
        QTRY_VERIFY_WITH_TIMEOUT(removed.count() >= 2, 20000);
        load(form, server, "/check");
        // An empty header shows that neither the server cookie nor the script cookie was sent.
        QCOMPARE(lastCookieHeader(server, "/check"), QByteArray());
    }

    // An empty store still gets the same success message.
    void messageWithoutCookies() {
        MainFormFixture fx;
        TMainForm &form = fx.start();
        MessageCatcher catcher;
        trigger(form, "N8");
        QCOMPARE(catcher.texts(), QStringList{kCookiesCleared});
    }

    // "Почистить Кэш" as often as the user likes: the cleaner starts once, at close, or never.
    void cleanerStartsAtClose_data() {
        // Each row gives how many times G2 is triggered and the expected contents of the launches
        // file, where two requests still expect one "run" line.
        QTest::addColumn<int>("requests");
        QTest::addColumn<QByteArray>("launches");
        QTest::newRow("never asked") << 0 << QByteArray();
        QTest::newRow("asked once") << 1 << QByteArray("run\n");
        QTest::newRow("asked twice") << 2 << QByteArray("run\n");
    }
    void cleanerStartsAtClose() {
        QFETCH(int, requests);
        QFETCH(QByteArray, launches);
        MainFormFixture fx;
        // A stand-in cleaner that notes each start, and sees conf.ini already written.
        fx.writeFile(QStringLiteral("Tidbrom"), "#!/bin/sh\ncd \"$(dirname \"$0\")\"\n"
                                                "[ -f conf.ini ] && echo run >> launches\n");
        // Only the owner's read, write and execute bits are set, which is enough for the program
        // to start the script.
        QFile::setPermissions(fx.path(QStringLiteral("Tidbrom")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        TMainForm &form = fx.start();
        MessageCatcher catcher;
        for (int i = 0; i < requests; ++i)
            trigger(form, "G2");
        // One deferred-cache message per trigger: two triggers expect a list of two identical
        // texts, none expects an empty list.
        QCOMPARE(catcher.texts(), QStringList(requests, kCacheDeferred));
        // The flag is a bool, so repeated triggers do not add up.
        QCOMPARE(form.cacheCleanRequested(), requests > 0);

        fx.close();
        // The script runs after close, so when a launch is expected the file is polled until it
        // shows up.
        if (!launches.isEmpty()) QTRY_COMPARE(fx.readFile(QStringLiteral("launches")), launches);
        // The extra half second gives a second, unwanted start time to write before the final
        // compare, which for "never asked" expects an empty read.
        QTest::qWait(500);
        QCOMPARE(fx.readFile(QStringLiteral("launches")), launches);
    }
};

SV_TEST_MAIN(TestPrivacy)
#include "tst_privacy.moc"
