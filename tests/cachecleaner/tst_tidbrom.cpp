/*
 * Runs the built solvirta browser and the Tidbrom cleaner as real processes from a temporary
 * program directory. It watches their windows through X11Windows and their traffic through a local
 * TestHttpServer. initTestCase copies both programs there and points solvirta's home page at the
 * server's /fill page through conf2.ini. QTest runs the slots in declaration order and they share
 * the files left on disk, so cleansCacheAndStorageKeepsCookies must run before
 * nextStartRefetchesWithCookies. A browser run is judged by the /done request its page sends, and
 * a cleaner run by its message window and its main window.
 */
#include "cleanerform.h"
#include "httpserver.h"
#include "shell/mainform.h"
#include "testmain.h"
#include "x11windows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Directory of the built programs, fixed at compile time. The programs are copied out of it and
// started from m_dir, which is where the tests look for Cache/ and conf2.ini.
const QString kBin = QStringLiteral(SV_PROGRAM_DIR);

bool copyFile(const QString &from, const QString &to) {
    // The copy gets the source's permissions so a copied program stays executable. Returns false
    // if either step fails, and QFile::copy also fails when the target already exists.
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from));
}

int fileCount(const QString &folder) {
    // Counts every entry directly inside the folder, hidden and system ones included, but not .
    // and .. . A missing folder gives 0 as well, so a folder the cleaner removed and one it
    // emptied both count as cleaned.
    return QDir(folder)
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
        .size();
}

} // namespace

// The built programs in a program directory of their own: solvirta fills the
// engine's cache, Tidbrom cleans it, solvirta starts again.
class TestTidbrom : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // One server serves every test, and runBrowser waits for hits("/done") to be exactly 1, so a
    // second browser run needs clearRequests first.
    TestHttpServer m_server;
    X11Windows m_x11;

    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    void startProgram(QProcess &process, const QString &name) {
        // The working directory is m_dir, so relative files the program writes land beside the
        // copied binaries. The child's output goes straight to the test's console.
        process.setProgram(path(name));
        process.setWorkingDirectory(m_dir.path());
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start();
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
    }

    uint32_t waitForWindow(const QString &title) {
        uint32_t window = 0;
        // Up to 600 tries 50 ms apart, about 30 s in all, with the event loop running between
        // tries. Returns 0 if no window with that title appears.
        for (int i = 0; i < 600 && !window; ++i) {
            window = m_x11.find(title);
            if (!window) QTest::qWait(50);
        }
        return window;
    }

    // One run of solvirta: its home page loads, then its window is closed.
    void runBrowser() {
        QProcess browser;
        startProgram(browser, QStringLiteral("solvirta"));
        // The page fetches /done only from window.onload, so one hit means the home page and its
        // script have finished loading.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.hits("/done") == 1, 60000);
        // The window is looked up only after the page has loaded. It is then asked to close, and
        // solvirta must exit normally within 60 s.
        const uint32_t window = waitForWindow(TMainForm::Caption);
        QVERIFY(window);
        m_x11.requestClose(window);
        QVERIFY(browser.waitForFinished(60000));
        QCOMPARE(browser.exitStatus(), QProcess::NormalExit);
    }

    QByteArray lastDoneQuery() const {
        // Walks the request log from newest to oldest and returns the query of the latest /done
        // request, the text after '?'. Without a '?', indexOf gives -1 and mid(0) returns the
        // whole path. With no /done request it returns an empty array.
        for (auto it = m_server.requests().crbegin(); it != m_server.requests().crend(); ++it) {
            if (it->path.startsWith("/done")) return it->path.mid(it->path.indexOf('?') + 1);
        }
        return {};
    }

private slots:
    void initTestCase() {
        QVERIFY(m_x11.connected());
        QDir().mkpath(path(QStringLiteral("Base")));
        QDir().mkpath(path(QStringLiteral("Wallpapers")));
        QVERIFY(copyFile(kBin + QStringLiteral("/solvirta"), path(QStringLiteral("solvirta"))));
        QVERIFY(copyFile(kBin + QStringLiteral("/Tidbrom"), path(QStringLiteral("Tidbrom"))));
        // The fallback wallpaper is copied without a check, so a missing one does not fail the
        // setup.
        const QString wallpaper = TMainForm::fallbackWallpaper();
        copyFile(kBin + u'/' + wallpaper, path(wallpaper));

        // /fill sets one day-long cookie by header (srv) and one by script (scr). It reads the old
        // localStorage note before storing a new one and sends that old value to /done, so a later
        // run shows whether storage survived.
        TestHttpServer::Response fill;
        fill.headers.append(
            qMakePair(QByteArray("Set-Cookie"), QByteArray("srv=1; Max-Age=86400; Path=/")));
        fill.body = "<!DOCTYPE html><html><head><title>fill</title>"
                    "<script src=\"/res.js\"></script></head><body><script>"
                    "var before = localStorage.getItem('note');"
                    "localStorage.setItem('note', 'kept');"
                    "document.cookie = 'scr=1; max-age=86400; path=/';"
                    "window.onload = function () { fetch('/done?storage=' + before); };"
                    "</script></body></html>";
        m_server.route("/fill", fill);
        TestHttpServer::Response script;
        script.contentType = "application/javascript";
        script.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=86400")));
        // The script is cacheable for a day and padded with 32 KiB of spaces so the HTTP cache
        // stores a real entry. A second fetch of it shows that the cache was emptied.
        script.body = "var loaded = 1;\n" + QByteArray(32 * 1024, ' ');
        m_server.route("/res.js", script);
        m_server.html("/done", "ok");

        // conf2.ini makes the /fill URL solvirta's home page, written with CR LF line ends.
        QFile conf2(path(QStringLiteral("conf2.ini")));
        QVERIFY(conf2.open(QIODevice::WriteOnly));
        conf2.write("[edtHome]\r\ntext=" + m_server.address(QStringLiteral("/fill")).toUtf8() +
                    "\r\n");
    }

    void cleansCacheAndStorageKeepsCookies() {
        runBrowser();
        // After the first run the script was fetched once, and the HTTP cache, local storage and
        // cookie file all exist on disk.
        QCOMPARE(m_server.hits("/res.js"), 1);
        const QString httpCache = path(QStringLiteral("Cache/Cache/Cache_Data"));
        const QString storage = path(QStringLiteral("Cache/Local Storage/leveldb"));
        QVERIFY(fileCount(httpCache) > 0);
        QVERIFY(fileCount(storage) > 0);
        QVERIFY(QFile::exists(path(QStringLiteral("Cache/Cookies"))));

        QProcess cleaner;
        startProgram(cleaner, QStringLiteral("Tidbrom"));
        // The message comes after the passes.
        const uint32_t message = waitForWindow(TForm1::MessageTitle);
        QVERIFY(message);
        // Once the message is shown both folders must be empty, while the cookie file is still
        // there.
        QCOMPARE(fileCount(httpCache), 0);
        QCOMPARE(fileCount(storage), 0);
        QVERIFY(QFile::exists(path(QStringLiteral("Cache/Cookies"))));

        m_x11.requestClose(message);
        QTRY_VERIFY(!m_x11.find(TForm1::MessageTitle));
        // The window stays until the user closes it.
        QTest::qWait(300);
        QCOMPARE(cleaner.state(), QProcess::Running);
        const uint32_t window = m_x11.find(TForm1::Caption);
        QVERIFY(window);
        m_x11.requestClose(window);
        // Closing the main window must end Tidbrom with exit code 0 within 10 s.
        QVERIFY(cleaner.waitForFinished(10000));
        QCOMPARE(cleaner.exitCode(), 0);
    }

    void nextStartRefetchesWithCookies() {
        m_server.clearRequests();
        runBrowser();
        // A second request for res.js means the cleaned cache no longer served it. "storage=null"
        // means the note stored in the first run is gone, since getItem gave null.
        QCOMPARE(m_server.hits("/res.js"), 1);
        QCOMPARE(lastDoneQuery(), QByteArray("storage=null"));
        QByteArray cookies;
        // Keeps the Cookie header of the last /fill request. It must still carry both cookies from
        // the first run.
        for (const TestHttpServer::Request &r : m_server.requests()) {
            if (r.path == "/fill") cookies = r.headers.value("cookie");
        }
        QVERIFY2(cookies.contains("srv=1") && cookies.contains("scr=1"), cookies.constData());
    }

    // The cache of the data folder solvirta used, wherever that is: the one
    // solvirta names when it starts the cleaner, else the user's data folder
    // of an installed copy. The program directory's own Cache/ stays.
    void cleansTheDataFolderInUse_data() {
        QTest::addColumn<bool>("named");
        QTest::newRow("named by solvirta") << true;
        QTest::newRow("installed copy, started by hand") << false;
    }
    void cleansTheDataFolderInUse() {
        QFETCH(bool, named);
        QTemporaryDir home;
        const QString data = home.filePath(QStringLiteral("solvirta"));
        // userCache lies in the data folder under the temporary home, and ownCache in the program
        // directory's Cache/. Both start as empty files.
        const QString userCache = data + QStringLiteral("/Cache/Cache/Cache_Data/0a1b_0");
        const QString ownCache = path(QStringLiteral("Cache/GPUCache/data_7"));
        for (const QString &file : {userCache, ownCache}) {
            QVERIFY(QDir().mkpath(QFileInfo(file).absolutePath()));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QString marker = path(QStringLiteral("solvirta.installed"));
        // Only the unnamed row creates solvirta.installed. The named row passes the folder with
        // --data instead.
        if (!named) QVERIFY(QFile(marker).open(QIODevice::WriteOnly));

        QProcess cleaner;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both rows point XDG_DATA_HOME at the temporary home, so the unnamed row expects Tidbrom
        // to find the data at home/solvirta.
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        cleaner.setProcessEnvironment(env);
        if (named) cleaner.setArguments({QStringLiteral("--data"), data});
        startProgram(cleaner, QStringLiteral("Tidbrom"));
        const uint32_t message = waitForWindow(TForm1::MessageTitle);
        QVERIFY(message);
        QVERIFY(!QFile::exists(userCache));
        QVERIFY(QFile::exists(ownCache));
        m_x11.requestClose(message);
        QTRY_VERIFY(!m_x11.find(TForm1::MessageTitle));
        const uint32_t window = m_x11.find(TForm1::Caption);
        QVERIFY(window);
        m_x11.requestClose(window);
        QVERIFY(cleaner.waitForFinished(10000));
        // The marker and ownCache are removed so the next row starts without them.
        QFile::remove(marker);
        QFile::remove(ownCache);
    }
};

SV_TEST_MAIN(TestTidbrom)
#include "tst_tidbrom.moc"
