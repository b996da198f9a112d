/*
 * Tests a link checker and its saved results against a local HTTP server that is reached through
 * loopback host names. initTestCase runs one check over a mixed list of entries and stores the
 * results in m_results. statesAndReasons and whatIsAskedOfTheServer both read those results and
 * the request log that the run left on the server, so they depend on it. The other tests each
 * build their own server and names to measure parallelism and cancelling, or write a results file
 * in a temporary folder to test how times are kept and how a damaged file is rejected.
 */
#include "catalog/linkcheck.h"
#include "catalog/linkhealth.h"
#include "httpserver.h"
#include "loopbacknames.h"
#include "testfiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Registers the enums so that QTest data columns and QFETCH can carry them.
Q_DECLARE_METATYPE(LinkState)
Q_DECLARE_METATYPE(LinkFailure)

namespace {

// Collects each resultReady under its entry, so a repeated entry keeps only its last result. It
// then starts the check and waits up to 60 s for finished. The wait runs only while the checker
// reports running, so a check that ended inside start does not sit out the whole minute waiting
// for a signal it already sent.
QHash<QString, LinkResult> runToEnd(LinkChecker &checker, const QStringList &entries) {
    QHash<QString, LinkResult> results;
    QObject::connect(&checker, &LinkChecker::resultReady, &checker,
                     [&results](const LinkResult &r) { results.insert(r.entry, r); });
    QSignalSpy finished(&checker, &LinkChecker::finished);
    checker.start(entries);
    if (checker.isRunning() && !finished.wait(60000)) qWarning("the check did not finish");
    // The lambda holds a reference to the local hash, so it must not fire after this function
    // returns.
    QObject::disconnect(&checker, &LinkChecker::resultReady, &checker, nullptr);
    return results;
}

} // namespace

class TestLinkCheck : public QObject {
    Q_OBJECT

    TestHttpServer m_server;
    // Results of the check run in initTestCase, keyed by the entry exactly as given.
    QHash<QString, LinkResult> m_results;
    // Time-out 1000 ms, slow threshold 150 ms and at most three redirects. All are set in
    // initTestCase before the checker is built from them.
    LinkCheckOptions m_options;

    // `perHost` entries on each of `hosts` names, every name on a port of its own.
    static QStringList entriesOnHosts(TestHttpServer &server, LoopbackNames &names,
                                      const char *prefix, int hosts, int perHost) {
        QStringList entries;
        for (int h = 0; h < hosts; ++h) {
            // Gives names such as host0.test and host1.test.
            const QString host = QStringLiteral("%1%2.test").arg(QLatin1String(prefix)).arg(h);
            // The first name reuses the server's main port and each later one gets a port from
            // addPort, so the hosts differ in both name and port. For example, 5 hosts with 8
            // entries each give 40 entries.
            names.add(host, h == 0 ? server.port() : server.addPort());
            for (int i = 0; i < perHost; ++i)
                entries << QStringLiteral("http://%1/?n=%2").arg(host).arg(i);
        }
        return entries;
    }

    // A results file in a folder of its own, and "site.test" on the test server.
    struct SiteResults {
        explicit SiteResults(TestHttpServer &server) { names.add("site.test", server.port()); }
        // Declared before path, because members initialise in declaration order and path's
        // initializer reads the folder's location.
        QTemporaryDir dir;
        QString path = dir.filePath(LinkHealthStore::FileName);
        // The names live as long as the struct, because the resolver handed to a checker is taken
        // from them.
        LoopbackNames names;
    };

private slots:
    // The routes cover each outcome: a plain answer, permanent and temporary redirects, a redirect
    // to https under the same name, 4xx and 5xx errors, a self-redirect, an answer held back, and
    // a route that refuses HEAD.
    void initTestCase() {
        m_server.route("/ok", TestHttpServer::answer(200));
        m_server.route("/old", TestHttpServer::answer(301, "/new"));
        m_server.route("/new", TestHttpServer::answer(200));
        m_server.route("/tls", TestHttpServer::answer(301, "https://site.test/tls-home"));
        m_server.route("/tls-home", TestHttpServer::answer(200));
        m_server.route("/login-first", TestHttpServer::answer(302, "/ok"));
        m_server.route("/gone", TestHttpServer::answer(410));
        m_server.route("/loop", TestHttpServer::answer(301, "/loop"));
        m_server.route("/broken", TestHttpServer::answer(500));
        // /never holds its answer for 60000 ms, far past the 1000 ms time-out, so its entry ends
        // as Timeout.
        m_server.route("/never", TestHttpServer::answer(200, {}, 60000));
        TestHttpServer::Response noHead = TestHttpServer::answer(200);
        // HEAD gets 405 while GET still gets 200, so the entry counts as working only if the
        // checker tries GET after the refused HEAD.
        noHead.headStatus = 405;
        m_server.route("/no-head", noHead);

        LoopbackNames names;
        names.add("site.test", m_server.port());
        // refusing.test points at a closed port, so connecting to it fails with Refused rather
        // than HostNotFound.
        names.add("refusing.test", LoopbackNames::closedPort());
        m_options.timeoutMs = 1000;
        m_options.slowMs = 150;
        m_options.maxRedirects = 3;
        // Answers after 400 ms. That is past slowMs (150) but within timeoutMs (1000), so the
        // entry is Slow, not Dead.
        m_server.route("/slow-but-there", TestHttpServer::answer(200, {}, 400));
        LinkChecker checker(m_options);
        checker.setResolver(names.resolver());
        // Sixteen entries go in: a heading starting with >>>>, an empty string and a second
        // site.test/ok give no new result, which leaves 13. nowhere.test gets no address from
        // names, so it cannot be found.
        m_results =
            runToEnd(checker, {"site.test/ok", "http://site.test/old", "site.test/tls",
                               "site.test/login-first", "site.test/missing", "site.test/gone",
                               "site.test/loop", "site.test/broken", "site.test/never",
                               "site.test/no-head", "site.test/slow-but-there", "refusing.test",
                               "nowhere.test/page", ">>>>Форумы", "", "site.test/ok"});
    }

    void statesAndReasons_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<LinkState>("state");
        QTest::addColumn<LinkFailure>("failure");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("detail"); // moved: the new address; dead: the reason
        QTest::newRow("answers") << "site.test/ok" << LinkState::Working << LinkFailure::None << 200
                                 << "";
        QTest::newRow("moved for good") << "http://site.test/old" << LinkState::Moved
                                        << LinkFailure::None << 200 << "http://site.test/new";
        QTest::newRow("moved to https") << "site.test/tls" << LinkState::Moved << LinkFailure::None
                                        << 200 << "https://site.test/tls-home";
        // A 302 that ends in a 200 keeps the entry Working. Only the permanent redirect on /old
        // makes it Moved.
        QTest::newRow("temporary redirect")
            << "site.test/login-first" << LinkState::Working << LinkFailure::None << 200 << "";
        QTest::newRow("404") << "site.test/missing" << LinkState::Dead << LinkFailure::HttpStatus
                             << 404 << "ошибка HTTP 404 (страница не найдена)";
        QTest::newRow("410") << "site.test/gone" << LinkState::Dead << LinkFailure::HttpStatus
                             << 410 << "ошибка HTTP 410 (страница удалена)";
        QTest::newRow("500") << "site.test/broken" << LinkState::Dead << LinkFailure::HttpStatus
                             << 500 << "ошибка HTTP 500 (внутренняя ошибка сервера)";
        // /loop redirects to itself, so with maxRedirects 3 the chain ends as TooManyRedirects and
        // keeps 301, the last status seen.
        QTest::newRow("redirect loop")
            << "site.test/loop" << LinkState::Dead << LinkFailure::TooManyRedirects << 301
            << "слишком много перенаправлений";
        // No answer arrived, so the status stays 0.
        QTest::newRow("past the time-out")
            << "site.test/never" << LinkState::Dead << LinkFailure::Timeout << 0
            << "сервер не ответил вовремя";
        QTest::newRow("HEAD refused, GET works")
            << "site.test/no-head" << LinkState::Working << LinkFailure::None << 200 << "";
        QTest::newRow("slow") << "site.test/slow-but-there" << LinkState::Slow << LinkFailure::None
                              << 200 << "";
        // Connection failures carry status 0 because no HTTP answer was read.
        QTest::newRow("refused") << "refusing.test" << LinkState::Dead << LinkFailure::Refused << 0
                                 << "соединение отклонено";
        QTest::newRow("no such host") << "nowhere.test/page" << LinkState::Dead
                                      << LinkFailure::HostNotFound << 0 << "сервер не найден";
    }
    void statesAndReasons() {
        QFETCH(QString, entry);
        QFETCH(LinkState, state);
        QFETCH(LinkFailure, failure);
        QFETCH(int, status);
        QFETCH(QString, detail);
        QVERIFY2(m_results.contains(entry), qPrintable(entry));
        const LinkResult r = m_results.value(entry);
        QCOMPARE(r.state, state);
        QCOMPARE(r.failure, failure);
        QCOMPARE(r.httpStatus, status);
        // Moved rows compare the new address; every other row compares reasonText, which gives the
        // Russian reason for a dead entry.
        QCOMPARE(state == LinkState::Moved ? r.movedTo : LinkCheck::reasonText(r), detail);
        QVERIFY(r.checkedAt.isValid());
    }

    void whatIsAskedOfTheServer() {
        // Headings and empty lines are no addresses; a repeated entry is checked once.
        QCOMPARE(m_results.size(), 13);
        QCOMPARE(m_server.hits("/ok"), 2); // the entry, and the temporary redirect's target
        // Lists the methods sent for one path, in the order they reached the server.
        auto methods = [this](const QByteArray &path) {
            QByteArrayList list;
            for (const TestHttpServer::Request &r : m_server.requests())
                if (r.path == path) list << r.method;
            return list;
        };
        QCOMPARE(methods("/no-head"), (QByteArrayList{"HEAD", "GET"}));
        // A dead answer is asked for once more before the entry is called dead.
        QCOMPARE(methods("/gone"), (QByteArrayList{"HEAD", "GET", "GET"}));
        // The permanent redirect was settled by HEAD alone, with no GET. The chain it followed is
        // kept in redirects.
        QCOMPARE(methods("/old"), (QByteArrayList{"HEAD"}));
        QCOMPARE(m_results.value("http://site.test/old").redirects,
                 QStringList{"http://site.test/new"});
        // Every request carried the entry's own host name.
        for (const TestHttpServer::Request &r : m_server.requests())
            QCOMPARE(r.headers.value("host"), QByteArray("site.test"));
    }

    // Forty entries on 5 hosts, each answer held for 150 ms so that requests overlap. The server's
    // peak counts show at most 8 requests open at once overall and 2 per host name.
    void limitsOfParallelism() {
        TestHttpServer server;
        server.route("/", TestHttpServer::answer(200, {}, 150));
        LoopbackNames names;
        const QStringList entries = entriesOnHosts(server, names, "host", 5, 8);
        // Uses default options, not m_options, so the limits measured are the checker's own.
        LinkChecker checker;
        checker.setResolver(names.resolver());
        const auto results = runToEnd(checker, entries);
        QCOMPARE(results.size(), 40);
        QCOMPARE(server.requests().size(), 40);
        QCOMPARE(server.maxConcurrent(), 8);
        for (int h = 0; h < 5; ++h)
            QCOMPARE(server.maxConcurrent(QStringLiteral("host%1.test").arg(h).toLatin1()), 2);
    }

    // cancel is connected to the server's first received request, so the check is cancelled as
    // soon as anything has been sent.
    void cancelStopsNewRequests() {
        TestHttpServer server;
        server.route("/", TestHttpServer::answer(200, {}, 200));
        LoopbackNames names;
        const QStringList entries = entriesOnHosts(server, names, "c", 6, 10);
        LinkChecker checker;
        checker.setResolver(names.resolver());
        QSignalSpy results(&checker, &LinkChecker::resultReady);
        QSignalSpy finished(&checker, &LinkChecker::finished);
        connect(&server, &TestHttpServer::requestReceived, &checker, &LinkChecker::cancel);
        checker.start(entries);
        QVERIFY(finished.wait());
        // finished carries true as its first argument after this cancel.
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(!checker.isRunning());
        // The wait outlasts the 200 ms answers, so any request started after cancel would show up
        // in the count.
        QTest::qWait(600); // longer than an answer takes
        // Only requests already open when cancel ran may arrive, which is at most the 8 allowed at
        // once.
        QVERIFY2(server.requests().size() <= 8,
                 qPrintable(QString::number(server.requests().size())));
        // Requests that were open at cancel still report no result.
        QCOMPARE(results.size(), 0);
        QCOMPARE(finished.size(), 1);
    }

    // One LinkHealth checks and writes the file when it goes out of scope. A second one on the
    // same path reads it back.
    void resultsKeptWithTheirDate() {
        SiteResults site(m_server);
        const QString &path = site.path;
        {
            LinkHealth health(path);
            health.checker().setResolver(site.names.resolver());
            QSignalSpy finished(&health, &LinkHealth::finished);
            // The heading ">>>>Блоги" is passed in but gets no result (see below).
            QVERIFY(health.check({"site.test/ok", "site.test/old", "nowhere.test", ">>>>Блоги"}));
            QVERIFY(finished.wait());
            QCOMPARE(finished.first().at(1).toString(), QString());
        }
        LinkHealth again(path);
        QVERIFY(again.result("site.test/ok"));
        QCOMPARE(again.result("site.test/ok")->state, LinkState::Working);
        QCOMPARE(again.result("site.test/old")->movedTo, QStringLiteral("http://site.test/new"));
        QCOMPARE(again.result("nowhere.test")->failure, LinkFailure::HostNotFound);
        // checkedAt is the time of this run, within the last hour.
        QVERIFY(again.result("nowhere.test")->checkedAt.secsTo(QDateTime::currentDateTimeUtc()) <
                3600);
        QVERIFY(!again.result(">>>>Блоги"));

        // The moved entry replaced by its new address: that one answers.
        QCOMPARE(again.adoptMoved({*again.result("site.test/old")}), QString());
        QCOMPARE(LinkHealth(path).result("http://site.test/new")->state, LinkState::Working);
    }

    // The LinkHealth is destroyed after the first result while /never still waits. The file then
    // keeps the finished result and nothing for the pending entry.
    void closingDuringACheckKeepsWhatWasFound() {
        SiteResults site(m_server);
        const QString &path = site.path;
        {
            LinkHealth health(path);
            health.checker().setResolver(site.names.resolver());
            QSignalSpy results(&health, &LinkHealth::resultReady);
            QSignalSpy finished(&health, &LinkHealth::finished);
            health.check({"site.test/ok", "site.test/never"});
            // The first result comes from /ok, well before /never's 1000 ms time-out.
            QVERIFY(results.wait());
            QVERIFY(health.isRunning());
            QCOMPARE(finished.size(), 0);
        }
        LinkHealth again(path);
        QCOMPARE(again.result("site.test/ok")->state, LinkState::Working);
        QVERIFY(!again.result("site.test/never"));
    }

    // A time with a fraction of a second reads as the whole second a save
    // writes, so reading, saving and reading again keep the same time.
    void checkTimeKeptToTheSecond() {
        QTemporaryDir dir;
        const QString path = dir.filePath(LinkHealthStore::FileName);
        writeTestFile(
            path,
            R"({"version":1,"results":[)"
            R"({"entry":"a.ru","state":"working","ms":1,"checked":"1013-12-13T02:00:00.2Z"},)"
            R"({"entry":"b.ru","state":"working","ms":1,"checked":"2026-12-13T02:00:00.7Z"}]})");
        LinkHealthStore store(path);
        QVERIFY(store.load());
        // Both .2 and .7 read as 02:00:00, so the fraction is dropped, not rounded. The year 1013
        // shows that far-past dates still load.
        QCOMPARE(store.find("a.ru")->checkedAt,
                 QDateTime(QDate(1013, 12, 13), QTime(2, 0), Qt::UTC));
        QCOMPARE(store.find("b.ru")->checkedAt,
                 QDateTime(QDate(2026, 12, 13), QTime(2, 0), Qt::UTC));
        // Saving and loading again must give back exactly the whole seconds that were read.
        QVERIFY(store.save());
        LinkHealthStore again(path);
        QVERIFY(again.load());
        for (const char *entry : {"a.ru", "b.ru"})
            QCOMPARE(again.find(entry)->checkedAt, store.find(entry)->checkedAt);
    }

    // Each row is a file that load must reject as a whole, not in part.
    void damagedResultsFileIsIgnored_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The explicit length of 11 keeps the embedded zero byte and the bytes after it.
        QTest::newRow("not JSON") << QByteArray("\x00\xff{{garbage", 11);
        QTest::newRow("cut short") << QByteArray(R"({"version":1,"results":[{"entry":"a.ru",)");
        QTest::newRow("other version") << QByteArray(R"({"version":7,"results":[]})");
        QTest::newRow("unknown state") << QByteArray(
            R"({"version":1,"results":[{"entry":"a.ru","state":"odd","checked":"2026-01-01T00:00:00Z"}]})");
        QTest::newRow("dead without reason") << QByteArray(
            R"({"version":1,"results":[{"entry":"a.ru","state":"dead","checked":"2026-01-01T00:00:00Z"}]})");
        QTest::newRow("results not a list") << QByteArray(R"({"version":1,"results":"a.ru"})");
        // 3e97 is valid JSON but fits no integer type, so the ms field cannot be read.
        QTest::newRow("time beyond any integer") << QByteArray(
            R"({"version":1,"results":[{"entry":"a.ru","state":"working","ms":3e97,"checked":"2026-01-01T00:00:00Z"}]})");
    }
    void damagedResultsFileIsIgnored() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath(LinkHealthStore::FileName);
        writeTestFile(path, bytes);
        LinkHealthStore store(path);
        QVERIFY(!store.load());
        QCOMPARE(store.size(), 0);
        // A LinkHealth over the same damaged file also finds nothing.
        QVERIFY(!LinkHealth(path).result("a.ru"));
    }
};

QTEST_GUILESS_MAIN(TestLinkCheck)
#include "tst_linkcheck.moc"
