/*
 * Checks RequestFilter at two levels. First, isBlocked is tested as a pure rule over address
 * strings. Second, a real form and a local HTTP server check every request the engine sends. The
 * rule rows show a case-sensitive substring test: a blocked host name anywhere in the address
 * blocks it, whatever the scheme, port or position, while a change of letter case lets it through.
 * The live test loads a page whose sub-resources mix blocked and allowed addresses, then walks the
 * server's request log.
 */
#include "browser/requestfilter.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "pagetools.h"
#include "testmain.h"

#include <QTest>

class TestRequestFilter : public QObject {
    Q_OBJECT

private slots:
    void rule_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("blocked");

        // Each host from blockedHosts gets five rows: four placements that must block, and an
        // upper-cased copy that must not.
        for (const QString &host : RequestFilter::blockedHosts()) {
            QTest::addRow("%s as host", qPrintable(host))
                << QStringLiteral("http://%1/banner.js").arg(host) << true;
            QTest::addRow("%s on https with a port", qPrintable(host))
                << QStringLiteral("https://%1:8443/").arg(host) << true;
            QTest::addRow("%s in the path", qPrintable(host))
                << QStringLiteral("http://127.0.0.1/%1/x.png").arg(host) << true;
            QTest::addRow("%s in the query", qPrintable(host))
                << QStringLiteral("http://site.example/page?ref=http://%1/").arg(host) << true;
            QTest::addRow("%s capitalised", qPrintable(host))
                << QStringLiteral("http://%1/banner.js").arg(host.toUpper()) << false;
        }
        QTest::newRow("sub-domain of a blocked domain") << "http://ssl.adform.net/x" << true;
        // A host that merely contains a blocked name is blocked too, since the test is on the
        // string and not on the domain.
        QTest::newRow("unrelated host containing one") << "http://notcriteo.com.example/" << true;
        QTest::newRow("first letter capitalised") << "http://Adriver.ru/" << false;
        QTest::newRow("a near miss") << "http://yandex.ru/an/" << false;
        QTest::newRow("ordinary page") << "http://127.0.0.1:8080/index.html?q=1" << false;
        // An empty address is never blocked.
        QTest::newRow("empty") << "" << false;
    }
    void rule() {
        QFETCH(QString, address);
        QFETCH(bool, blocked);
        QCOMPARE(RequestFilter::isBlocked(address), blocked);
    }

    // Every request of a real page: documents and sub-resources carry the
    // language header, and nothing naming a blocked host reaches the network.
    void realRequests() {
        TestHttpServer server;
        const QString port = QString::number(server.port());
        // *.localhost resolves to this machine without any name lookup, so a
        // blocked host name can stand inside a host that would reach the server.
        const QString localHost = QStringLiteral("http://%1.localhost:") + port;
        // Two plain routes: a short image body, and a script that renames the page once it runs.
        server.route("/pic.png", {200, "image/png", QByteArray("\x89PNG\r\n\x1a\n", 8), {}});
        server.route("/s.js", {200, "text/javascript", "document.title = 'script ran';", {}});
        server.page("/doc", QStringLiteral("document"));
        // The image addresses put host names in the query, in the path and inside a host name. The
        // request loop below fails on any request that reaches the server while isBlocked holds
        // for it.
        server.page("/filtered", QStringLiteral("page"),
                    QStringLiteral("<img src=\"/pic.png?ref=adriver.ru\">"
                                   "<img src=\"/an.yandex.ru/pic.png\">"
                                   "<img src=\"%1/pic.png\">"
                                   "<img src=\"/pic.png?ref=ADRIVER.RU\">"
                                   "<img src=\"%2/pic.png\">"
                                   "<script src=\"/s.js\"></script>")
                        .arg(localHost.arg(QStringLiteral("googleads.g.doubleclick.net")),
                             localHost.arg(QStringLiteral("allowed"))));

        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        TChromium *browser = form.activeBrowser();
        QVERIFY(PageTools::waitForLoad(
            browser, [&] { form.openInActiveTab(server.address(QStringLiteral("/filtered"))); }));
        // The script is the page's last element, so its title change shows that the body above it
        // was parsed before the request log is read.
        QTRY_COMPARE(browser->title(), QStringLiteral("script ran"));

        // A blocked document is not fetched either; the engine shows its error page.
        QVERIFY(!PageTools::waitForLoad(browser, [&] {
            form.openInActiveTab(server.address(QStringLiteral("/doc?from=criteo.com")));
        }));
        QCOMPARE(server.hits("/doc"), 0);

        QStringList seen;
        for (const TestHttpServer::Request &request : server.requests()) {
            const QString address =
                QString::fromLatin1(request.headers.value("host") + request.path);
            seen << address;
            QVERIFY2(!RequestFilter::isBlocked(address), qPrintable(address));
            // Every request, documents and sub-resources alike, must carry exactly the filter's
            // language value.
            QVERIFY2(request.headers.value("accept-language") == RequestFilter::AcceptLanguage,
                     qPrintable(address + u' ' +
                                QString::fromLatin1(request.headers.value("accept-language"))));
        }
        // These checks show that allowed requests did arrive, so the loop above did not pass on an
        // empty log.
        const QString here = QStringLiteral("127.0.0.1:") + port;
        QVERIFY2(seen.contains(here + QStringLiteral("/filtered")), qPrintable(seen.join(u' ')));
        QVERIFY2(seen.contains(here + QStringLiteral("/s.js")), qPrintable(seen.join(u' ')));
        QVERIFY2(seen.contains(here + QStringLiteral("/pic.png?ref=ADRIVER.RU")),
                 qPrintable(seen.join(u' ')));
        QVERIFY2(seen.contains(QStringLiteral("allowed.localhost:%1/pic.png").arg(port)),
                 qPrintable(seen.join(u' ')));
    }
};

SV_TEST_MAIN(TestRequestFilter)
#include "tst_requestfilter.moc"
