/*
 * Exercises the main form's tab strip through widgets found by object name, using mouse clicks on
 * the new-tab button, the close buttons and the tab bar. Each tab carries an integer Tag property,
 * and a tab's browser is named Sheet followed by that tag, which ties the checks on tags, captions
 * and the active browser together. The start picture, address line and captions are checked as
 * tabs are created, closed and switched. Tabs opened from pop-ups are checked too, including two
 * pop-up requests in a row and one from another thread. Each test starts its own form, so no state
 * carries over between tests.
 */
#include "browser/pagecontrol.h"
#include "browser/tabmanager.h"
#include "browser/tchromium.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "testmain.h"
#include "ui/startpicture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QWebEngineSettings>

namespace {

TPageControl *tabsOf(TMainForm &f) {
    return f.findChild<TPageControl *>(QStringLiteral("pgctabs"));
}
QLineEdit *addressOf(TMainForm &f) {
    return f.findChild<QLineEdit *>(QStringLiteral("edtAddress"));
}
TStartPicture *pictureOf(TMainForm &f) {
    return f.findChild<TStartPicture *>(QStringLiteral("imglogo"));
}

// Reads the Tag dynamic property from the tab's page widget; tags start at 1.
int tagAt(TMainForm &f, int index) {
    return tabsOf(f)->widget(index)->property("Tag").toInt();
}

void clickNewTab(TMainForm &f) {
    QTest::mouseClick(f.findChild<QToolButton *>(QStringLiteral("ToolButton9")), Qt::LeftButton);
}

void clickClose(TMainForm &f, int index) {
    QTabBar *bar = tabsOf(f)->tabBar();
    // The close control is the button on the tab's right side. A failed QVERIFY here returns only
    // from this helper.
    auto *button = qobject_cast<QAbstractButton *>(bar->tabButton(index, QTabBar::RightSide));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

void selectTab(TMainForm &f, int index) {
    QTabBar *bar = tabsOf(f)->tabBar();
    // Clicks the centre of the tab's rectangle, as a user would, then checks that the bar really
    // switched.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabsOf(f)->currentIndex(), index);
}

} // namespace

class TestTabs : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsStartPicture() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        TPageControl *tabs = tabsOf(f);
        QCOMPARE(tabs->count(), 1);
        QCOMPARE(tabs->tabText(0), QStringLiteral("Пустая вкладка"));
        QCOMPARE(tagAt(f, 0), 1);
        TChromium *browser = f.activeBrowser();
        QVERIFY(browser);
        QCOMPARE(browser->objectName(), QStringLiteral("Sheet1"));
        QCOMPARE(f.windowTitle(),
                 QStringLiteral("Сольвирта - электронный каталог ресурсов сети Интернет."));

        // The template's own about:blank load must not uncover the tab.
        TChromium *tmpl = f.templateBrowser();
        // Waits until the template browser reaches about:blank, then 300 ms more, so a late load
        // event would have had time to uncover the tab.
        QTRY_COMPARE_WITH_TIMEOUT(tmpl->url().toString(), QStringLiteral("about:blank"), 10000);
        QTest::qWait(300);
        QVERIFY(browser->isHidden());
        QCOMPARE(pictureOf(f)->parentWidget(), tabs->widget(0));
        QVERIFY(pictureOf(f)->isVisible());
        QCOMPARE(pictureOf(f)->fileName(), fx.path(TMainForm::fallbackWallpaper()));
        QCOMPARE(addressOf(f)->text(), QString());
        QCOMPARE(tabs->tabText(0), QStringLiteral("Пустая вкладка"));
        QVERIFY(f.findChild<QWidget *>(QStringLiteral("tlbFastUrl"))->isVisible());
        // The navigation panel sits in the tab control, under the strip.
        QCOMPARE(f.findChild<QWidget *>(QStringLiteral("pnlnavigation"))->parentWidget(), tabs);
    }

    // Tags come from a counter that only grows: after tag 2 is closed the next tab gets 3, and its
    // browser's name follows.
    void tagsAreNeverReused() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        clickNewTab(f);
        QCOMPARE(tagAt(f, 1), 2);
        QCOMPARE(f.activeBrowser()->objectName(), QStringLiteral("Sheet2"));
        clickClose(f, 1);
        QCOMPARE(tabsOf(f)->count(), 1);
        clickNewTab(f);
        QCOMPARE(tagAt(f, 1), 3);
        QCOMPARE(f.activeBrowser()->objectName(), QStringLiteral("Sheet3"));
    }

    // After three new tabs, tags 1 to 4 sit at indices 0 to 3. With the first tab active no close
    // happens. Otherwise the active index is kept, clamped to the last tab. Example: the third tab
    // is active (index 2) and the second is closed; the tags become 1, 3, 4, and index 2 now holds
    // tag 4.
    void closeRuleOnFourTabs_data() {
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("close");
        QTest::addColumn<int>("activeTagAfter"); // tags are 1..4 left to right
        QTest::addColumn<int>("countAfter");
        QTest::newRow("close active fourth -> third") << 3 << 3 << 3 << 3;
        QTest::newRow("close second, fourth active -> stays") << 3 << 1 << 4 << 3;
        QTest::newRow("close second, third active -> former fourth") << 2 << 1 << 4 << 3;
        QTest::newRow("close fourth, second active -> stays") << 1 << 3 << 2 << 3;
        QTest::newRow("leftmost tab closes when another is active") << 2 << 0 << 4 << 3;
        QTest::newRow("leftmost active: nothing closes") << 0 << 2 << 1 << 4;
        QTest::newRow("leftmost active, its own button: nothing") << 0 << 0 << 1 << 4;
    }
    void closeRuleOnFourTabs() {
        QFETCH(int, active);
        QFETCH(int, close);
        QFETCH(int, activeTagAfter);
        QFETCH(int, countAfter);
        MainFormFixture fx;
        TMainForm &f = fx.start();
        for (int i = 0; i < 3; ++i)
            clickNewTab(f);
        // The fourth tab, made last, is active until this click.
        selectTab(f, active);
        clickClose(f, close);
        QCOMPARE(tabsOf(f)->count(), countAfter);
        QCOMPARE(tagAt(f, tabsOf(f)->currentIndex()), activeTagAfter);
        // The active browser's name must match the active tag, so the browser shown follows the
        // tab.
        QCOMPARE(f.activeBrowser()->objectName(), QStringLiteral("Sheet%1").arg(activeTagAfter));
        // The start picture survives any close.
        QVERIFY(pictureOf(f));
        QVERIFY(!pictureOf(f)->pixmap().isNull());
    }

    void switchingRemembersAddresses() {
        TestHttpServer server;
        server.page("/a", QStringLiteral("Страница А"));
        MainFormFixture fx;
        TMainForm &f = fx.start();
        f.openInActiveTab(server.address(QStringLiteral("/a")));
        QTRY_COMPARE_WITH_TIMEOUT(addressOf(f)->text(), server.address(QStringLiteral("/a")),
                                  10000);
        QTRY_COMPARE(tabsOf(f)->tabText(0), QStringLiteral("Страница А"));

        clickNewTab(f);
        QCOMPARE(tabsOf(f)->tabText(1), QStringLiteral("Пустая вкладка"));
        QCOMPARE(addressOf(f)->text(), QString());
        // A new tab shows the start picture on its own page.
        QCOMPARE(pictureOf(f)->parentWidget(), tabsOf(f)->widget(1));

        selectTab(f, 0);
        QCOMPARE(addressOf(f)->text(), server.address(QStringLiteral("/a")));
        QVERIFY(f.activeBrowser()->isVisible());
        // On a tab with a loaded page, the picture reports that it sits on the browser panel.
        QVERIFY(pictureOf(f)->isOnBrowserPanel());

        selectTab(f, 1);
        QCOMPARE(addressOf(f)->text(), QString());
        QCOMPARE(pictureOf(f)->parentWidget(), tabsOf(f)->widget(1));
        QVERIFY(pictureOf(f)->isVisible());
    }

    void popupsBecomeTabs() {
        TestHttpServer server;
        server.page("/target", QStringLiteral("Цель"));
        server.page("/opener", QStringLiteral("Открывающая"),
                    QStringLiteral("<a id=l href=\"/target\" target=\"_blank\">x</a>"
                                   "<script>function go(){window.open('/target?js')}</script>"));
        MainFormFixture fx;
        TMainForm &f = fx.start();
        f.openInActiveTab(server.address(QStringLiteral("/opener")));
        QTRY_COMPARE_WITH_TIMEOUT(tabsOf(f)->tabText(0), QStringLiteral("Открывающая"), 10000);

        // A script pop-up (allowed for a page the user acts on).
        f.activeBrowser()->page()->settings()->setAttribute(
            QWebEngineSettings::JavascriptCanOpenWindows, true);
        f.activeBrowser()->page()->runJavaScript(QStringLiteral("go()"));
        QTRY_COMPARE_WITH_TIMEOUT(tabsOf(f)->count(), 2, 10000);
        QCOMPARE(tabsOf(f)->currentIndex(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(addressOf(f)->text(),
                                  server.address(QStringLiteral("/target?js")), 10000);
        QTRY_COMPARE(tabsOf(f)->tabText(1), QStringLiteral("Цель"));
        QVERIFY(f.activeBrowser()->isVisible());
        // No visible top-level web view may remain; the pop-up exists only as a tab.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<QWebEngineView *>(w) || !w->isVisible());
    }

    void twoPopupsBeforeTheTimerOpenOneTab() {
        TestHttpServer server;
        server.page("/second", QStringLiteral("Второй"));
        MainFormFixture fx;
        TMainForm &f = fx.start();
        // Two requests in a row, before the event loop runs. Only the second becomes a tab, and
        // /first, which has no route, is never fetched.
        f.tabs().requestPopup(server.address(QStringLiteral("/first")));
        f.tabs().requestPopup(server.address(QStringLiteral("/second")));
        QTRY_COMPARE_WITH_TIMEOUT(tabsOf(f)->count(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(tabsOf(f)->tabText(1), QStringLiteral("Второй"), 10000);
        // Waiting after the caption has appeared shows that no late second tab arrives.
        QTest::qWait(200);
        QCOMPARE(tabsOf(f)->count(), 2);
        QCOMPARE(server.hits("/first"), 0);
    }

    void popupFromAnotherThread() {
        TestHttpServer server;
        server.page("/t", QStringLiteral("Поток"));
        MainFormFixture fx;
        TMainForm &f = fx.start();
        const QString url = server.address(QStringLiteral("/t"));
        // requestPopup is called on a worker thread, and the tab still has to appear once the main
        // event loop runs. f is captured by reference and url by value, and the thread is joined
        // and deleted before the checks.
        QThread *thread = QThread::create([&f, url] { f.tabs().requestPopup(url); });
        thread->start();
        thread->wait();
        delete thread;
        QTRY_COMPARE_WITH_TIMEOUT(tabsOf(f)->count(), 2, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(tabsOf(f)->tabText(1), QStringLiteral("Поток"), 10000);
    }
};

SV_TEST_MAIN(TestTabs)
#include "tst_tabs.moc"
