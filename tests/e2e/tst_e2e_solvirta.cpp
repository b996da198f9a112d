
/*
 * Runs the built program end to end from a temporary copy and checks it from outside. It looks at
 * the remote debugging endpoint on port 9000, the pages listed there, the Cache folder the program
 * creates, and the conf.ini it writes on a normal exit. listenersOnPort reads the kernel's TCP
 * tables to see which local addresses listen on a port. httpGet fetches a URL with a three-second
 * limit and returns an empty body on failure.
 */
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Listening TCP sockets on a port, as "address:port" in hex from /proc.
QStringList listenersOnPort(int port) {
    QStringList found;
    for (const char *table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        QFile f(QString::fromLatin1(table));
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QList<QByteArray> lines = f.readAll().split('\n');
        // The first line of each table is a header; column 1 holds the local address:port in hex,
        // and column 3 holds the state.
        for (const QByteArray &line : lines.mid(1)) {
            const QList<QByteArray> cols = line.simplified().split(' ');
            if (cols.size() < 4 || cols[3] != "0A") // LISTEN
                continue;
            const QList<QByteArray> local = cols[1].split(':');
            // The port is hex, so 9000 appears as 2328.
            if (local.size() == 2 && local[1].toInt(nullptr, 16) == port)
                found << QString::fromLatin1(local[0]);
        }
    }
    return found;
}

QByteArray httpGet(const QUrl &url) {
    QNetworkAccessManager nam;
    QNetworkReply *reply = nam.get(QNetworkRequest(url));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Whichever comes first ends the loop; on a timeout or an error the body is empty, which the
    // polling caller treats as not ready.
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body =
        reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return body;
}

} // namespace

class TestE2eSolvirta : public QObject {
    Q_OBJECT
private slots:
    void startsServesDebuggingAndWritesSettingsOnClose() {
        QTemporaryDir dir;
        const QString exe = dir.filePath(QStringLiteral("solvirta"));
        // The program runs from its own copy, so files it writes next to itself land in the
        // temporary folder.
        QVERIFY(QFile::copy(QStringLiteral(SV_PROGRAM_DIR "/solvirta"), exe));
        QDir().mkpath(dir.filePath(QStringLiteral("Wallpapers")));
        QVERIFY(QFile::copy(
            QStringLiteral(SV_PROGRAM_DIR "/Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg"),
            dir.filePath(QStringLiteral("Wallpapers/7b662280d7ad8d640df80f9bb7e79016.jpg"))));

        // Checked first, so any listener found later can only be this program.
        QVERIFY2(listenersOnPort(9000).isEmpty(), "another program holds port 9000");
        QProcess program;
        program.setProgram(exe);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start();
        QVERIFY(program.waitForStarted());

        // The template browser's page appears once the window has been shown.
        QJsonArray pages;
        // The comma expression assigns pages and then tests it, so every retry fetches the list
        // afresh.
        QTRY_VERIFY_WITH_TIMEOUT(
            (pages = QJsonDocument::fromJson(
                         httpGet(QUrl(QStringLiteral("http://127.0.0.1:9000/json/list"))))
                         .array(),
             !pages.isEmpty()),
            30000);
        bool blank = false;
        for (const QJsonValue &p : pages)
            blank |= p.toObject().value(QStringLiteral("url")).toString() ==
                     QLatin1String("about:blank");
        QVERIFY(blank);
        const QStringList listeners = listenersOnPort(9000);
        QVERIFY(!listeners.isEmpty());
        for (const QString &addr : listeners)
            QCOMPARE(addr, QStringLiteral("0100007F")); // 127.0.0.1 only
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("Cache"))).isDir());

        program.terminate(); // closes the window through its close path
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QFile conf(dir.filePath(QStringLiteral("conf.ini")));
        QVERIFY(conf.open(QIODevice::ReadOnly));
        // A normal exit writes the full settings file: 32 entries, as in a freshly written
        // conf.ini.
        QCOMPARE(QString::fromUtf8(conf.readAll()).split(u'\n').filter(QStringLiteral("=")).size(),
                 32);
    }
};

QTEST_GUILESS_MAIN(TestE2eSolvirta)
#include "tst_e2e_solvirta.moc"
