// Closed tabs come back, and the last session's tabs with them when asked.
#include "browser/sessionfile.h"
#include "browser/tabmanager.h"
#include "browser/tchromium.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "pagetools.h"
#include "testmain.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWebEngineHistory>

class TestClosedTabs : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

    // Opens a path on the server in the active tab and waits for its load; it gives false when the
    // wait fails.
    bool load(TMainForm &form, const QByteArray &path) {
        return PageTools::waitForLoad(form.activeBrowser(), [&] {
            form.openInActiveTab(m_server.address(QString::fromLatin1(path)));
        });
    }
    // Fires a menu action found by its object name, as a click on its menu entry would.
    static void trigger(TMainForm &form, const char *name) {
        form.findChild<QAction *>(QLatin1String(name))->trigger();
    }

private slots:
    void initTestCase() {
        m_server.page("/a", QStringLiteral("Первая"));
        m_server.page("/b", QStringLiteral("Вторая"));
        m_server.page("/c", QStringLiteral("Третья"));
    }

    // Ctrl+Shift+T: the tab at its place, its page, and its way back.
    void closedTabComesBackWithItsHistory() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        // The three tabs are /c, then a tab that went from /a to /b, then /c again, so only the
        // middle one has a history.
        QVERIFY(load(form, "/c"));
        form.newTab();
        QVERIFY(load(form, "/a"));
        QVERIFY(load(form, "/b"));
        form.newTab();
        QVERIFY(load(form, "/c"));
        auto *reopen = form.findChild<QAction *>(QStringLiteral("actReopenTab"));
        QCOMPARE(reopen->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T));

        // Closing index 1 leaves two tabs and one entry in the closed list.
        form.tabs().pgctabsCloseBtnClick(1); // the middle one
        QCOMPARE(form.tabs().openAddresses().size(), 2);
        QCOMPARE(form.tabs().closedTabs().list().size(), 1);
        trigger(form, "actReopenTab");
        // The reopened tab becomes the active one, so its browser is read right after the trigger.
        TChromium *back = form.activeBrowser();
        QTRY_COMPARE_WITH_TIMEOUT(back->url(), m_server.url(QStringLiteral("/b")), 10000);
        // The tab comes back at index 1, between the two /c tabs, not at the end.
        QTRY_COMPARE(form.tabs().openAddresses(),
                     (QStringList{m_server.address(QStringLiteral("/c")),
                                  m_server.address(QStringLiteral("/b")),
                                  m_server.address(QStringLiteral("/c"))}));
        QVERIFY(back->history()->canGoBack());
        // Going back reaches /a, so the tab's history came back with it. The reopen also removed
        // the entry from the closed list.
        QVERIFY(PageTools::waitForLoad(back, [&] { back->GoBack(); }));
        QCOMPARE(back->url(), m_server.url(QStringLiteral("/a")));
        QVERIFY(form.tabs().closedTabs().list().isEmpty());
        fixture.close();
    }

    // The menu lists what was closed, newest first, at most ten.
    void menuListsTheLastTen() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        // Each round opens a second tab, loads /b on even rounds and /a on odd ones, then closes
        // that tab at index 1. The last round, 11, closed an /a page, which is why the newest
        // entry is that page's title.
        for (int i = 0; i < 12; ++i) {
            form.newTab();
            QVERIFY(load(form, i % 2 ? "/a" : "/b"));
            form.tabs().pgctabsCloseBtnClick(1);
        }
        auto *menu = form.findChild<QMenu *>(QStringLiteral("mnuClosedTabs"));
        // The signal is emitted by hand because the menu fills its entries when it is about to
        // show. Only actions named actClosedTab... are counted, so the menu's other items are left
        // out.
        emit menu->aboutToShow();
        QStringList listed;
        for (const QAction *action : menu->actions())
            if (action->objectName().startsWith(QLatin1String("actClosedTab")))
                listed << action->text();
        QCOMPARE(listed.size(), 10);
        QCOMPARE(listed.first(), QStringLiteral("Первая"));
        fixture.close();
    }

    // Off by default; once on, the open tabs are written as they change (a
    // kill loses none) and the next start opens them again.
    void lastSessionComesBack() {
        MainFormFixture fixture;
        TMainForm &form = fixture.start();
        auto *restore = form.findChild<QAction *>(QStringLiteral("actRestoreTabs"));
        QVERIFY(restore->isCheckable() && !restore->isChecked());
        QVERIFY(load(form, "/a"));
        // The wait gives any write time to happen; with the option off, no session file may
        // appear.
        QTest::qWait(300);
        QVERIFY(!QFile::exists(form.sessionPath()));

        restore->trigger();
        form.newTab();
        QVERIFY(load(form, "/b"));
        const QStringList open = {m_server.address(QStringLiteral("/a")),
                                  m_server.address(QStringLiteral("/b"))};
        // The file is read while the window is still open, so it must already hold both tabs and
        // the restore flag before any close.
        QTRY_COMPARE(SessionFile::read(form.sessionPath()).tabs, open);
        QVERIFY(SessionFile::read(form.sessionPath()).restoreTabs);
        fixture.close();

        // The same fixture starts a new window, which reads that file: the option is on again, and
        // both tabs reopen within 15 seconds.
        TMainForm &again = fixture.start();
        QVERIFY(again.findChild<QAction *>(QStringLiteral("actRestoreTabs"))->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(again.tabs().openAddresses(), open, 15000);
        fixture.close();
    }
};

SV_TEST_MAIN(TestClosedTabs)
#include "tst_closedtabs.moc"
