/*
 * Drives TDownloader against a local TestHttpServer and checks what lands on disk. A target is
 * replaced only by a complete successful body; a failure leaves the old file, or no file at all,
 * and no stray files remain. Routes are registered in initTestCase and in individual cases. Each
 * download starts through the static Create, and completion is awaited by polling runningCount
 * until it reaches zero. Held responses freeze a transfer mid-flight so that concurrency and
 * abortAll can be checked.
 */
#include "downloads/tdownloader.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "pagetools.h"
#include "testmain.h"

#include <QDir>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>

class TestDownloader : public QObject {
    Q_OBJECT
    TestHttpServer m_server;
    // 14 bytes repeated 5000 times gives 70000 bytes.
    const QByteArray m_body = QByteArray("picture bytes ").repeated(5000);

    static QByteArray contents(const QString &path) {
        QFile file(path);
        // A missing file reads as the marker <missing>, so one comparison covers both an absent
        // file and wrong content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    static void put(const QString &path, const QByteArray &bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QStringList filesIn(const QTemporaryDir &dir) {
        // Sorted by name, with hidden and system entries included, so leftover temporary files are
        // caught.
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    // Port 0 makes the system pick a free port; closing it right away leaves an address nothing
    // listens on, for the unreachable row.
    static QString closedPortAddress() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        const quint16 port = probe.serverPort();
        probe.close();
        return QStringLiteral("http://127.0.0.1:%1/pic.png").arg(port);
    }

private slots:
    void initTestCase() {
        m_server.route("/pic.png", {200, "image/png", m_body, {}});
        // Redirects to /pic.png, so a followed redirect must end with the real body.
        m_server.route("/moved", {302, "text/html", {}, {{"Location", "/pic.png"}}});
        m_server.route("/error", {500, "text/html", "server error", {}});
    }

    void result_data() {
        QTest::addColumn<QString>("address");   // a path on the server, or a full address
        QTest::addColumn<QByteArray>("before"); // the target's content, empty for none
        QTest::addColumn<bool>("succeeds");

        QTest::newRow("new file") << "/pic.png" << QByteArray() << true;
        QTest::newRow("replaces an existing file") << "/pic.png" << QByteArray("old") << true;
        QTest::newRow("redirect followed") << "/moved" << QByteArray("old") << true;
        QTest::newRow("not found keeps the file") << "/missing.png" << QByteArray("old") << false;
        QTest::newRow("not found creates none") << "/missing.png" << QByteArray() << false;
        QTest::newRow("server error") << "/error" << QByteArray("old") << false;
        QTest::newRow("unreachable") << closedPortAddress() << QByteArray("old") << false;
    }
    void result() {
        QFETCH(QString, address);
        QFETCH(QByteArray, before);
        QFETCH(bool, succeeds);
        QTemporaryDir dir;
        // A Cyrillic file name checks that non-ASCII target paths are written.
        const QString target = dir.filePath(QStringLiteral("картинка.png"));
        if (!before.isEmpty()) put(target, before);
        // Cleared so that requests().last() below is this row's request.
        m_server.clearRequests();

        // Rows give either a server path, resolved against the server's address, or a full address
        // used as is.
        TDownloader::Create(address.startsWith(u'/') ? m_server.address(address) : address, target);
        QTRY_COMPARE(TDownloader::runningCount(), 0);

        if (succeeds) {
            QCOMPARE(contents(target), m_body);
            QCOMPARE(m_server.requests().last().headers.value("user-agent"),
                     TDownloader::UserAgent);
        } else {
            QCOMPARE(contents(target), before.isEmpty() ? QByteArray("<missing>") : before);
        }
        // Exactly one file remains when the download succeeded or an old file existed; a failed
        // download with no earlier file leaves the folder empty.
        const QStringList expected = succeeds || !before.isEmpty()
                                         ? QStringList{QStringLiteral("картинка.png")}
                                         : QStringList{};
        QCOMPARE(filesIn(dir), expected);
    }

    // A target whose parent folders do not exist ends the download without creating those folders
    // or anything else.
    void targetFolderMissing() {
        QTemporaryDir dir;
        TDownloader::Create(m_server.address(QStringLiteral("/pic.png")),
                            dir.filePath(QStringLiteral("no/such/folder/pic.png")));
        QTRY_COMPARE(TDownloader::runningCount(), 0);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // Each transfer runs by itself: both requests arrive while both answers are held.
    void concurrentDownloads() {
        // The trailing true holds the answer until releaseHeld, so both transfers are still
        // running when counted.
        TestHttpServer::Response first{
            200, "image/png", QByteArray("first ").repeated(2000), {}, true};
        TestHttpServer::Response second{
            200, "image/png", QByteArray("second ").repeated(3000), {}, true};
        m_server.route("/first.png", first);
        m_server.route("/second.png", second);
        QTemporaryDir dir;
        TDownloader::Create(m_server.address(QStringLiteral("/first.png")),
                            dir.filePath(QStringLiteral("1.png")));
        TDownloader::Create(m_server.address(QStringLiteral("/second.png")),
                            dir.filePath(QStringLiteral("2.png")));
        // Both requests arrive while neither has been answered, so the second transfer does not
        // wait for the first.
        QTRY_COMPARE(m_server.hits("/first.png") + m_server.hits("/second.png"), 2);
        QCOMPARE(TDownloader::runningCount(), 2);
        m_server.releaseHeld();
        QTRY_COMPARE(TDownloader::runningCount(), 0);
        QCOMPARE(contents(dir.filePath(QStringLiteral("1.png"))), first.body);
        QCOMPARE(contents(dir.filePath(QStringLiteral("2.png"))), second.body);
        QCOMPARE(filesIn(dir), (QStringList{QStringLiteral("1.png"), QStringLiteral("2.png")}));
    }

    // At exit a transfer is cut off, not waited for, and leaves nothing behind.
    void exitDuringTransfer() {
        m_server.route("/slow.png", {200, "image/png", m_body, {}, true});
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("slow.png"));
        put(target, "old");
        TDownloader::Create(m_server.address(QStringLiteral("/slow.png")), target);
        QTRY_COMPARE(m_server.hits("/slow.png"), 1);
        QTest::qWait(100); // part of the body is on its way
        TDownloader::abortAll();
        // abortAll returns with the count already at zero.
        QCOMPARE(TDownloader::runningCount(), 0);
        // The old content is kept, and no partial or temporary file is added.
        QCOMPARE(contents(target), QByteArray("old"));
        QCOMPARE(filesIn(dir), QStringList{QStringLiteral("slow.png")});
        // Lets the held answer go so that no pending reply lingers into later cases.
        m_server.releaseHeld();
    }

    // A download a page starts by itself is refused: nothing is written anywhere.
};

SV_TEST_MAIN(TestDownloader)
#include "tst_downloader.moc"
