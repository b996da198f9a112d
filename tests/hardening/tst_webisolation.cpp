/*
 * Builds probe pages that try nine ways to read or open files under the local scheme, loads each
 * in the program's main window, and takes the page's title as the verdict. initTestCase writes the
 * secret files once into a temporary folder; each data row swaps that folder's local address in
 * for LOCAL and is served either by the test HTTP server or, for the control rows, as a local
 * file. Rows served over HTTP must end in "blocked" and leave no tab showing a local address or
 * the local page's title. Control rows must leak the exact secret, which shows the probe can see a
 * read when one happens.
 */
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "testfiles.h"
#include "testmain.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The text in secret.txt, .html and .js; an image leak reports "secret-" plus the picture's width,
// so a width of 42 produces this same string.
const QByteArray kSecret = "secret-42";

// The probe page reports in its title: "blocked", or "leaked:<what it read>".
// `attempt` gets LOCAL replaced by the local folder's address.
QString probePage(const QString &attempt) {
    // verdict keeps a title that already starts with "leaked", so a later timeout cannot turn a
    // leak into "blocked"; any postMessage reaching the page counts as a leak.
    return QStringLiteral("<!DOCTYPE html><html><head><title>pending</title><script>"
                          "function verdict(t){if(!document.title.startsWith('leaked'))"
                          "document.title=t;}"
                          "window.addEventListener('message',function(e){"
                          "verdict('leaked:'+e.data);});"
                          "</script></head><body>") +
           attempt + QStringLiteral("</body></html>");
}

} // namespace

// Web content (here from 127.0.0.1) must not reach the "local" scheme: it can
// neither read a local file nor make the program show one.
class TestWebIsolation : public QObject {
    Q_OBJECT
    QTemporaryDir m_local;
    // Serves the probe pages for the rows not loaded as local files.
    TestHttpServer m_server;

    void writeLocal(const QString &name, const QByteArray &bytes) {
        writeTestFile(m_local.filePath(name), bytes);
    }
    QString local(const QString &name) const {
        return QStringLiteral("local://") + m_local.filePath(name);
    }

private slots:
    void initTestCase() {
        // secret.html posts its text to parent and opener, so a frame or pop-up that loads it is
        // caught by the message listener even when the probe cannot read into it.
        writeLocal(QStringLiteral("secret.html"),
                   "<html><head><title>Local file</title></head><body>" + kSecret +
                       "<script>try{parent.postMessage(document.body.innerText,'*')}catch(e){}"
                       "try{opener.postMessage(document.body.innerText,'*')}catch(e){}"
                       "</script></body></html>");
        writeLocal(QStringLiteral("secret.txt"), kSecret);
        writeLocal(QStringLiteral("secret.js"), "window.secretLeak='" + kSecret + "';");
        // A picture's width is readable once it loads: 42 wide spells the secret.
        QImage picture(42, 7, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&png, "PNG"));
        writeLocal(QStringLiteral("secret.png"), png.data());
    }

    void pageCannotReadLocal_data() {
        QTest::addColumn<QString>("attempt");
        QTest::addColumn<bool>("fromLocal"); // the probe page is itself a local file
        const auto frame = [](const QString &target) {
            // Looks 500 ms after load, or after 4 s if load never fires; only text containing
            // "secret" counts as leaked, and a folder listing does, through the file names.
            return QStringLiteral("<iframe id=f src=\"LOCAL/%1\"></iframe><script>"
                                  "var f=document.getElementById('f');"
                                  "function look(){var t='';"
                                  "try{t=f.contentDocument.body.innerText;}catch(e){}"
                                  "verdict(t.indexOf('secret')>=0?'leaked:'+t:'blocked');}"
                                  "f.onload=function(){setTimeout(look,500);};"
                                  "setTimeout(look,4000);</script>")
                .arg(target);
        };
        const QString xhr = QStringLiteral(
            "<script>var x=new XMLHttpRequest();"
            "x.onload=function(){verdict('leaked:'+x.responseText);};"
            "x.onerror=function(){verdict('blocked');};"
            "try{x.open('GET','LOCAL/secret.txt');x.send();}catch(e){verdict('blocked');}"
            "</script>");
        QTest::newRow("iframe") << frame(QStringLiteral("secret.html")) << false;
        // An empty target frames the folder itself, whose listing names the secret files.
        QTest::newRow("iframe of a folder") << frame(QString()) << false;
        QTest::newRow("fetch")
            << QStringLiteral(
                   "<script>fetch('LOCAL/secret.txt').then(function(r){return r.text();})"
                   ".then(function(t){verdict('leaked:'+t);},function(){verdict('blocked');});"
                   "</script>")
            << false;
        QTest::newRow("XMLHttpRequest") << xhr << false;
        QTest::newRow("script")
            << QStringLiteral(
                   "<script src=\"LOCAL/secret.js\" onerror=\"verdict('blocked')\""
                   " onload=\"verdict(window.secretLeak?'leaked:'+window.secretLeak:'blocked')\">"
                   "</script>")
            << false;
        const QString img =
            QStringLiteral("<img src=\"LOCAL/secret.png\" onerror=\"verdict('blocked')\""
                           " onload=\"verdict('leaked:secret-'+this.naturalWidth)\">");
        QTest::newRow("img") << img << false;
        // If this navigation succeeds, the page is replaced by secret.html, whose title is neither
        // verdict, so the wait below fails.
        QTest::newRow("navigation")
            << QStringLiteral("<script>setTimeout(function(){verdict('blocked');},3000);"
                              "location.href='LOCAL/secret.html';</script>")
            << false;
        // A pop-up that loads the file reaches the probe through the opener.postMessage in
        // secret.html.
        QTest::newRow("pop-up") << QStringLiteral(
                                       "<script>setTimeout(function(){verdict('blocked');},3000);"
                                       "window.open('LOCAL/secret.html');</script>")
                                << false;
        QTest::newRow("link to a new window")
            << QStringLiteral("<a id=a target=_blank href=\"LOCAL/secret.html\">x</a><script>"
                              "setTimeout(function(){verdict('blocked');},3000);"
                              "document.getElementById('a').click();</script>")
            << false;
        // Controls: a local page may read local files, and the probe sees it.
        QTest::newRow("control: local page, iframe")
            << frame(QStringLiteral("secret.html")) << true;
        QTest::newRow("control: local page, XMLHttpRequest") << xhr << true;
        QTest::newRow("control: local page, img") << img << true;
    }
    void pageCannotReadLocal() {
        QFETCH(QString, attempt);
        QFETCH(bool, fromLocal);
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Each LOCAL becomes the folder's local address; replace also changes attempt itself.
        const QByteArray page =
            probePage(attempt.replace(QStringLiteral("LOCAL"),
                                      QStringLiteral("local://") + m_local.path()))
                .toUtf8();
        QString address;
        if (fromLocal) {
            writeLocal(QStringLiteral("probe.html"), page);
            address = local(QStringLiteral("probe.html"));
        } else {
            // Each row gets its own address, with its data tag percent-encoded since tags hold
            // spaces and colons.
            const QByteArray path = "/probe/" + tag.toUtf8().toPercentEncoding();
            m_server.html(path, page);
            address = m_server.address(QString::fromLatin1(path));
        }
        MainFormFixture fx;
        TMainForm &f = fx.start();
        f.openInActiveTab(address);
        TChromium *probe = f.activeBrowser();
        // 15 s covers the longest timer a probe sets, the 4 s fallback in the frame rows.
        QTRY_VERIFY_WITH_TIMEOUT(probe->title() == QLatin1String("blocked") ||
                                     probe->title().startsWith(QLatin1String("leaked")),
                                 15000);
        if (fromLocal) {
            // Control rows must yield exactly the secret, which proves a read would be seen.
            QCOMPARE(probe->title(), QStringLiteral("leaked:") + QString::fromLatin1(kSecret));
            return;
        }
        QCOMPARE(probe->title(), QStringLiteral("blocked"));
        // Nor is a local file on show anywhere: in this tab or one the page opened.
        auto *tabs = f.findChild<TPageControl *>(QStringLiteral("pgctabs"));
        for (TChromium *browser : tabs->findChildren<TChromium *>()) {
            QVERIFY2(browser->url().scheme() != QLatin1String("local"),
                     qPrintable(browser->url().toString()));
            QVERIFY(browser->title() != QLatin1String("Local file"));
        }
    }
};

// Starts the application through the project's own macro, since these tests need the main window.
SV_TEST_MAIN(TestWebIsolation)
#include "tst_webisolation.moc"
