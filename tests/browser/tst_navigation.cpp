#include "browser/navigation.h"
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "modalanswer.h"
#include "pagetools.h"
#include "testmain.h"
#include "ui/startpicture.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWindow>

namespace {

// The page views that became visible, and in which window; and how often the
// main window got a native window (made anew, it vanishes from the screen and
// comes back).
struct ShownViews : QObject {
    // QPointer entries turn null when a view is deleted later, which is why the final check
    // accepts a null view.
    QList<QPointer<QWidget>> views;
    int windows = 0;      // shown as windows of their own
    int beforeTheMap = 0; // shown in a window the window manager did not have yet
    int mainNativeWindows = 0;
    // An event filter on the application object sees events sent to every object, so views made
    // anywhere are caught.
    ShownViews() { qApp->installEventFilter(this); }
    ~ShownViews() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            if (auto *view = qobject_cast<TChromium *>(watched)) {
                // A view that is itself top-level was shown as a separate window rather than
                // inside another one.
                if (view->isWindow()) ++windows;
                // The view counts as shown before the map when its top-level widget has no native
                // window yet, or has one that is not yet visible.
                if (const QWindow *native = view->window()->windowHandle();
                    !native || !native->isVisible())
                    ++beforeTheMap;
                views << view;
            }
        // Only a change to a nonzero id counts, so losing the native window is not counted, while
        // getting a new one after that is.
        if (event->type() == QEvent::WinIdChange)
            if (auto *main = qobject_cast<TMainForm *>(watched); main && main->internalWinId())
                ++mainNativeWindows;
        // Returning false lets every event carry on to its target.
        return false;
    }
};

QLineEdit *addressOf(TMainForm &f) {
    return f.findChild<QLineEdit *>(QStringLiteral("edtAddress"));
}

// A missing button fails the test and returns from this helper only; the caller carries on.
void click(TMainForm &f, const char *name) {
    auto *button = f.findChild<QToolButton *>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void typeAddress(TMainForm &f, const QString &text) {
    QLineEdit *edit = addressOf(f);
    edit->setFocus();
    // Selecting first makes the typed text replace what the field held.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QString evalString(TChromium *browser, const QString &script) {
    return PageTools::evaluate(browser, script).toString();
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

private slots:
    void initTestCase() {
        m_server.page("/a", QStringLiteral("A"));
        m_server.page("/b", QStringLiteral("B"));
        m_server.page("/home", QStringLiteral("Домашняя"));
        // The input is autofocused; /frames embeds this page in the iframe with id f.
        m_server.page("/inner", QStringLiteral("inner"), QStringLiteral("<input id=q autofocus>"));
        m_server.page("/frames", QStringLiteral("Рамки"),
                      QStringLiteral("<iframe id=f src=\"/inner\" width=300 height=100></iframe>"));
    }

    // With no page loaded, the buttons that historyAndReload uses for back, forward and reload,
    // plus ToolButton15 with an empty address, must neither show the browser nor send any request.
    void commandsInAStartPictureTabDoNothing() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        // Earlier requests are cleared, so only requests caused by these clicks count.
        m_server.clearRequests();
        click(f, "ToolButton4");
        click(f, "ToolButton8");
        click(f, "ToolButton16");
        click(f, "ToolButton15"); // empty address
        // 300 ms gives any stray load time to reach the server before the checks.
        QTest::qWait(300);
        QVERIFY(f.activeBrowser()->isHidden());
        QVERIFY(m_server.requests().isEmpty());
    }

    void homeWithoutHomePageTellsTheUser() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        // Collects the messages shown to the user while it exists; exactly one is expected.
        MessageCatcher catcher;
        // The same button later brings back the home page in
        // homePageFromSettingsLoadsAtStartAndOnHome.
        click(f, "ToolButton17");
        QCOMPARE(catcher.messages.size(), 1);
        QCOMPARE(catcher.messages.first().title, QStringLiteral("Сольвирта"));
        QCOMPARE(catcher.messages.first().text, Navigation::NoHomePageMessage);
        QVERIFY(f.activeBrowser()->isHidden());
    }

    void homePageFromSettingsLoadsAtStartAndOnHome() {
        MainFormFixture fx;
        // The settings file uses CRLF line ends; the wallpaper entry names a file that is never
        // written.
        fx.writeFile(QStringLiteral("conf2.ini"),
                     "[edtHome]\r\ntext=" + m_server.address(QStringLiteral("/home")).toUtf8() +
                         "\r\n[flwall]\r\nFilename=" +
                         fx.path(QStringLiteral("nope.jpg")).toUtf8() + "\r\n");
        TMainForm &f = fx.start();
        // The browser becomes visible once the home page starts loading at startup, without any
        // click.
        QTRY_VERIFY_WITH_TIMEOUT(f.activeBrowser()->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("Домашняя"), 10000);
        // The template browser's blank page must not wipe what the home page shows.
        QTest::qWait(300);
        QCOMPARE(addressOf(f)->text(), m_server.address(QStringLiteral("/home")));
        QCOMPARE(f.findChild<TPageControl *>(QStringLiteral("pgctabs"))->tabText(0),
                 QStringLiteral("Домашняя"));
        // A missing wallpaper falls back to the shipped one.
        QCOMPARE(f.startPicture()->fileName(), fx.path(TMainForm::fallbackWallpaper()));

        // Going elsewhere first proves the home button really navigates back to the home page.
        typeAddress(f, m_server.address(QStringLiteral("/a")));
        click(f, "ToolButton15");
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("A"), 10000);
        click(f, "ToolButton17");
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("Домашняя"), 10000);
    }

    // The home page loads beside the template browser's blank page: what the
    // page reports reaches the window after the blank page's events, and the
    // template keeps no renderer process once its page is in. The window is
    // made once, with the page view in it.
    void homePageDoesNotWaitForTheTemplatePage() {
        // The 64 KB body is held by the server until releaseHeld(), so the page stays on the way
        // while the window is being made and shown.
        TestHttpServer::Response slow;
        slow.body = "<html><head><title>Медленная</title></head><body>" +
                    QByteArray(64 * 1024, ' ') + "</body></html>";
        slow.hold = true;
        m_server.route("/slow", slow);
        MainFormFixture fx;
        fx.writeFile(QStringLiteral("conf2.ini"),
                     "[edtHome]\r\ntext=" + m_server.address(QStringLiteral("/slow")).toUtf8() +
                         "\r\n");
        // Every page view shown anywhere: none may show outside the main window.
        ShownViews shown;
        // The page is asked for while the window is still being made.
        TMainForm &made = fx.create();
        // The home page must be requested exactly once while the window is still hidden.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.hits("/slow"), 1, 10000);
        QVERIFY(!made.isVisible());
        // The tab is uncovered with the window, its page still on the way.
        made.show();
        // The active browser is visible as soon as the window is, with the start picture still on
        // the browser panel.
        QVERIFY(made.activeBrowser()->isVisible());
        QVERIFY(made.startPicture()->isOnBrowserPanel());
        TMainForm &f = fx.show(); // returns once the template page is in
        // Showing the window must not request the page a second time.
        QCOMPARE(m_server.hits("/slow"), 1);
        m_server.releaseHeld();
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("Медленная"), 10000);
        QTRY_COMPARE(addressOf(f)->text(), m_server.address(QStringLiteral("/slow")));
        QTRY_COMPARE(f.findChild<TPageControl *>(QStringLiteral("pgctabs"))->tabText(0),
                     QStringLiteral("Медленная"));
        auto *templateBrowser = f.findChild<TChromium *>(QStringLiteral("crmKDbrowser"));
        // A renderProcessPid of 0 means the template browser has no renderer process left, while
        // the active tab still has one.
        QTRY_COMPARE(templateBrowser->page()->renderProcessPid(), 0);
        QVERIFY(f.activeBrowser()->page()->renderProcessPid() != 0);
        QCOMPARE(templateBrowser->url(), QUrl(QStringLiteral("about:blank")));
        // The page view lives in the main window itself, not in a window of its own.
        QCOMPARE(f.activeBrowser()->window(), &f);
        QCOMPARE(shown.windows, 0);
        // The show step's work waits for the map: the window manager gets
        // the window first.
        QCOMPARE(shown.beforeTheMap, 0);
        // Exactly one native window for the main form means it was never made anew.
        QCOMPARE(shown.mainNativeWindows, 1);
        QVERIFY(!shown.views.isEmpty());
        for (const QPointer<QWidget> &view : std::as_const(shown.views))
            QVERIFY(!view || view->window() == &f);
    }

    // A second renderer starting while the first page is drawn holds it up:
    // the blank page waits for the first page to load (or for a moment, made
    // long here). The first page is in at once but its script is held.
    void templatePageWaitsForTheFirstPageToLoad() {
        TestHttpServer::Response page;
        // The page itself comes at once; its external script is held by the server, so the page
        // cannot finish loading until release.
        page.body = "<html><head><title>Со сценарием</title></head>"
                    "<body><script src='/held.js'></script></body></html>";
        m_server.route("/scripted", page);
        TestHttpServer::Response script;
        script.contentType = "text/javascript";
        script.body = "//" + QByteArray(4096, ' ') + "\n";
        script.hold = true;
        m_server.route("/held.js", script);
        MainFormFixture fx;
        fx.adjustOptions = [](TMainForm::Options &options) {
            // With the latest start pushed to a minute, the template page can only start because
            // the first page has loaded.
            options.templatePageLatestMs = 60000;
        };
        fx.writeFile(QStringLiteral("conf2.ini"),
                     "[edtHome]\r\ntext=" + m_server.address(QStringLiteral("/scripted")).toUtf8() +
                         "\r\n");
        TMainForm &f = fx.create();
        auto *templateBrowser = f.findChild<TChromium *>(QStringLiteral("crmKDbrowser"));
        // Both handlers take the next value of order, so firstLoaded == 1 with templateStarted > 0
        // means the first page finished before the template load began.
        int order = 0, firstLoaded = 0, templateStarted = 0;
        connect(f.activeBrowser(), &QWebEngineView::loadFinished, this,
                [&] { firstLoaded = ++order; });
        connect(templateBrowser, &QWebEngineView::loadStarted, this,
                [&] { templateStarted = ++order; });
        f.show();
        QTRY_COMPARE_WITH_TIMEOUT(m_server.hits("/held.js"), 1, 10000);
        // Even 300 ms after the script was requested, the template page has not started.
        QTest::qWait(300);
        QCOMPARE(templateStarted, 0);
        m_server.releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(templateStarted > 0, 10000);
        QCOMPARE(firstLoaded, 1);
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("Со сценарием"),
                                  10000);
    }

    void wallpaperFromSettings_data() {
        // Each row gives a settings value, the bytes to write there or none, and whether the
        // shipped fallback wallpaper is expected.
        QTest::addColumn<QString>("setting"); // relative to the program directory
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("fallsBack");
        QTest::newRow("a shipped picture") << "Wallpapers/les.jpg" << QByteArray() << false;
        // A null QByteArray means no file is written; the "empty file" row uses a non-null empty
        // array, so an empty file is written there.
        QTest::newRow("no name") << "" << QByteArray() << true;
        QTest::newRow("missing file") << "Wallpapers/gone.jpg" << QByteArray() << true;
        QTest::newRow("not a picture") << "Wallpapers/text.jpg" << QByteArray("hello") << true;
        QTest::newRow("empty file") << "Wallpapers/empty.jpg" << QByteArray("") << true;
        // A whole header with the picture's size, cut before its tables and data.
        QFile shipped(QStringLiteral(SV_PROGRAM_DIR "/Wallpapers/les.jpg"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QByteArray jpeg = shipped.readAll();
        // The cut keeps the bytes before the first \xff\xc4 pair of the shipped picture.
        const qsizetype tables = jpeg.indexOf(QByteArray("\xff\xc4", 2));
        QVERIFY(tables > 0 && jpeg.indexOf(QByteArray("\xff\xc0", 2)) < tables);
        QTest::newRow("cut picture") << "Wallpapers/cut.jpg" << jpeg.left(tables) << true;
    }
    void wallpaperFromSettings() {
        QFETCH(QString, setting);
        QFETCH(QByteArray, content);
        QFETCH(bool, fallsBack);
        MainFormFixture fx;
        if (!content.isNull()) fx.writeFile(setting, content);
        // An empty setting writes Filename="" with nothing between the quotes; otherwise the full
        // path inside the fixture directory is written.
        const QByteArray value = setting.isEmpty() ? QByteArray() : fx.path(setting).toUtf8();
        fx.writeFile(QStringLiteral("conf2.ini"), "[flwall]\nFilename=\"" + value + "\"\n");
        TMainForm &f = fx.start();
        QCOMPARE(f.startPicture()->fileName(),
                 fx.path(fallsBack ? TMainForm::fallbackWallpaper() : setting));
        // Whichever file is used, a picture must actually have been loaded.
        QVERIFY(!f.startPicture()->pixmap().isNull());
    }

    void historyAndReload() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        typeAddress(f, m_server.address(QStringLiteral("/a")));
        // Return in the address field starts the load, the same as ToolButton15 does below.
        QTest::keyClick(addressOf(f), Qt::Key_Return);
        // Enter does not show the browser itself; the load start does.
        QTRY_VERIFY_WITH_TIMEOUT(f.activeBrowser()->isVisible(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("A"), 10000);
        typeAddress(f, m_server.address(QStringLiteral("/b")));
        click(f, "ToolButton15");
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("B"), 10000);

        // ToolButton4 goes back from B to A, and ToolButton8 forward to B again.
        click(f, "ToolButton4");
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("A"), 10000);
        click(f, "ToolButton8");
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("B"), 10000);
        // ToolButton16 must fetch /b again from the server, so the hit count rises by exactly one.
        const int before = m_server.hits("/b");
        click(f, "ToolButton16");
        QTRY_COMPARE_WITH_TIMEOUT(m_server.hits("/b"), before + 1, 10000);
    }

    void enterWithEmptyAddressIsConsumed() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        auto *nav = f.findChild<Navigation *>();
        QVERIFY(nav);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // The handler returns true when it takes the key: Return with an empty address is
        // consumed, and a plain letter is passed on to the field.
        QVERIFY(nav->edtAddressKeyPress(&enter));
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QVERIFY(!nav->edtAddressKeyPress(&letter));
    }

    void focusedFrameNavigatesAlone() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        f.openInActiveTab(m_server.address(QStringLiteral("/frames")));
        TChromium *b = f.activeBrowser();
        QTRY_COMPARE_WITH_TIMEOUT(b->title(), QStringLiteral("Рамки"), 10000);
        // The frame's first document, about:blank, is complete before its
        // own page even starts: wait for the page.
        QTRY_COMPARE_WITH_TIMEOUT(
            evalString(b, QStringLiteral("var d=document.getElementById('f').contentDocument;"
                                         "d.location.pathname+' '+d.readyState")),
            QStringLiteral("/inner complete"), 10000);
        // Focus moves to the iframe and then to the input inside it; the trailing '' gives the
        // script a string result.
        evalString(
            b, QStringLiteral(
                   "document.getElementById('f').focus();"
                   "document.getElementById('f').contentDocument.getElementById('q').focus();''"));

        typeAddress(f, m_server.address(QStringLiteral("/b")));
        // Return navigates only the focused frame: the frame's document becomes B while the top
        // page keeps its title.
        QTest::keyClick(addressOf(f), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(
            evalString(b, QStringLiteral("document.getElementById('f').contentDocument.title")),
            QStringLiteral("B"), 10000);
        QCOMPARE(b->title(), QStringLiteral("Рамки"));

        // "Перейти по адресу" always takes the main frame.
        typeAddress(f, m_server.address(QStringLiteral("/a")));
        click(f, "ToolButton15");
        QTRY_COMPARE_WITH_TIMEOUT(b->title(), QStringLiteral("A"), 10000);
    }

    void openOutsideHandsTheAddressOver() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        // With an empty address nothing is handed over.
        click(f, "ToolButton2");
        QVERIFY(fx.openedExternally.isEmpty());
        typeAddress(f, QStringLiteral("127.0.0.1:1/x"));
        click(f, "ToolButton2");
        QCOMPARE(fx.openedExternally, QList<QUrl>{QUrl(QStringLiteral("http://127.0.0.1:1/x"))});
    }

    void doubleClickSelectsAll() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        addressOf(f)->setText(QStringLiteral("пдд.рф/some/path"));
        // A double click at the start of the field selects the whole address, dots and slashes
        // included, not just one word.
        QTest::mouseDClick(addressOf(f), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(addressOf(f)->selectedText(), QStringLiteral("пдд.рф/some/path"));
    }

    void localSchemeOnlyForTheUser() {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("page.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><title>Local file</title></head><body>secret</body></html>");
        file.close();
        QFile img(dir.filePath(QStringLiteral("p.png")));
        QVERIFY(img.open(QIODevice::WriteOnly));
        QImage(4, 4, QImage::Format_RGB32).save(&img, "PNG");
        img.close();

        const QString localPage =
            QStringLiteral("local://") + dir.filePath(QStringLiteral("page.html"));
        const QString localImg = QStringLiteral("local://") + dir.filePath(QStringLiteral("p.png"));
        m_server.page("/probe", QStringLiteral("probe"),
                      QStringLiteral("<img src=\"%1\" onload=\"document.title='loaded'\" "
                                     "onerror=\"document.title='blocked'\">")
                          .arg(localImg));
        MainFormFixture fx;
        TMainForm &f = fx.start();
        f.openInActiveTab(m_server.address(QStringLiteral("/probe")));
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("blocked"), 10000);

        // The same scheme typed by the user in the address field loads the file.
        typeAddress(f, localPage);
        click(f, "ToolButton15");
        QTRY_COMPARE_WITH_TIMEOUT(f.activeBrowser()->title(), QStringLiteral("Local file"), 10000);

        // A folder is listed with links.
        typeAddress(f, QStringLiteral("local://") + dir.path());
        click(f, "ToolButton15");
        QTRY_VERIFY_WITH_TIMEOUT(
            evalString(f.activeBrowser(),
                       QStringLiteral("document.body ? document.body.innerText : ''"))
                .contains(QStringLiteral("page.html")),
            10000);
    }
};

SV_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
