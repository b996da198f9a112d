/*
 * Drives the main form against a local HTTP test server and checks how page events reach the tab
 * strip, the address line and the status panel. One form is started for the whole class in
 * initTestCase and shared by every test. cleanup closes every tab but the first after each test,
 * so each test begins from a single active tab. Loads go through PageTools::waitForLoad, which is
 * handed the browser to watch and a function that starts the load. The checks then poll with QTRY_
 * macros, because captions and addresses change after the load itself.
 */
#include "browser/pagecontrol.h"
#include "browser/tabmanager.h"
#include "browser/tabrules.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "pagetools.h"
#include "testmain.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

class TestPageEvents : public QObject {
    Q_OBJECT
    TestHttpServer m_server;
    // Owns the form for the whole class; m_form points into it and is valid only between
    // initTestCase and cleanupTestCase.
    std::unique_ptr<MainFormFixture> m_fixture;
    TMainForm *m_form = nullptr;

    TPageControl *tabs() const {
        return m_form->findChild<TPageControl *>(QStringLiteral("pgctabs"));
    }
    QLineEdit *addressEdit() const {
        return m_form->findChild<QLineEdit *>(QStringLiteral("edtAddress"));
    }
    QString activeCaption() const { return tabs()->tabText(tabs()->currentIndex()); }
    // What a screen reader announces for the active tab, i.e. the caption as drawn.
    QString activeCaptionShown() const {
        // Takes the name through the tab bar's accessibility interface. That name can differ from
        // tabText when the stored text holds mnemonic markers, so comparing both catches such a
        // mismatch.
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(tabs()->tabBar());
        return bar->child(tabs()->currentIndex())->text(QAccessible::Name);
    }
    bool open(const QString &path) {
        // The browser is taken before the load starts, so waitForLoad watches the tab that is
        // active now.
        TChromium *browser = m_form->activeBrowser();
        return PageTools::waitForLoad(browser,
                                      [&] { m_form->openInActiveTab(m_server.address(path)); });
    }
    // Leaves only the first tab, active.
    void closeExtraTabs() {
        // The last tab is made active first. Closing the active tab moves activity one tab left,
        // so each close takes the rightmost tab until only the first is left; with 3 tabs, index 2
        // closes, then index 1, then the loop stops. With the first tab active a close does
        // nothing (see the close rule in tst_tabs).
        tabs()->setCurrentIndex(tabs()->count() - 1);
        while (tabs()->count() > 1)
            QVERIFY(m_form->tabs().pgctabsCloseBtnClick(tabs()->currentIndex()));
    }

private slots:
    void initTestCase() {
        m_fixture = std::make_unique<MainFormFixture>();
        m_form = &m_fixture->start();
    }
    void cleanupTestCase() { m_fixture.reset(); }
    void cleanup() { closeExtraTabs(); }

    // Rows pin the caption rule. Up to 14 characters the title is the caption, and from 15 to 30
    // it gains three dots. A longer title is cut to its first 30 characters before the dots, so a
    // 40-character title shows 33 characters.
    void caption_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");
        // Only prefixes of up to 40 characters are taken, so the string just needs to be at least
        // that long.
        const QString forty = QStringLiteral("Электронный каталог ресурсов сети Интернет");

        QTest::newRow("about:blank") << "about:blank" << TabRules::EmptyTabCaption;
        QTest::newRow("14 characters stay") << forty.left(14) << forty.left(14);
        QTest::newRow("15 characters gain dots") << forty.left(15) << forty.left(15) + "...";
        QTest::newRow("30 characters gain dots") << forty.left(30) << forty.left(30) + "...";
        QTest::newRow("40 characters are cut to 30") << forty.left(40) << forty.left(30) + "...";
        QTest::newRow("ampersand shown as it is") << "Q&A"
                                                  << "Q&A";
    }
    void caption() {
        QFETCH(QString, title);
        QFETCH(QString, caption);
        // Hashing the title gives each row its own address, so no row reopens a page that another
        // row already loaded.
        const QByteArray path = "/caption/" + QByteArray::number(qHash(title));
        m_server.page(path, title);
        QVERIFY(open(QString::fromLatin1(path)));
        QTRY_COMPARE(activeCaption(), caption);
        QCOMPARE(activeCaptionShown(), caption);
    }

    void addressFollowsPage() {
        m_server.page("/somewhere", QStringLiteral("Somewhere"));
        QVERIFY(open(QStringLiteral("/somewhere")));
        const QString url = m_server.address(QStringLiteral("/somewhere"));
        // The address line and the tab manager's stored address for the active tag must both match
        // the loaded URL.
        QTRY_COMPARE(addressEdit()->text(), url);
        QCOMPARE(m_form->tabs().tabAddress(m_form->tabs().activeTag()), url);

        TChromium *browser = m_form->activeBrowser();
        // Going to about:blank empties both the address line and the stored address, rather than
        // showing about:blank.
        QVERIFY(PageTools::waitForLoad(
            browser, [&] { m_form->openInActiveTab(QStringLiteral("about:blank")); }));
        QTRY_COMPARE(activeCaption(), TabRules::EmptyTabCaption);
        QCOMPARE(addressEdit()->text(), QString());
        QCOMPARE(m_form->tabs().tabAddress(m_form->tabs().activeTag()), QString());
    }

    // Every browser's events act on the active tab, whichever raised them.
    void backgroundTabRenamesActiveTab() {
        m_server.page("/first", QStringLiteral("First"));
        m_server.page("/later", QStringLiteral("Later"));
        QVERIFY(open(QStringLiteral("/first")));
        TChromium *background = m_form->activeBrowser();
        const int firstIndex = tabs()->currentIndex();

        // newTab makes the new tab active, right after the first one.
        m_form->newTab();
        QCOMPARE(tabs()->currentIndex(), firstIndex + 1);
        // The load is started directly on the now-background browser, not through the form.
        QVERIFY(PageTools::waitForLoad(background, [&] {
            background->loadInMainFrame(m_server.address(QStringLiteral("/later")));
        }));
        QTRY_COMPARE(activeCaption(), QStringLiteral("Later"));
        // The first tab, whose browser did the loading, keeps its old caption.
        QCOMPARE(tabs()->tabText(firstIndex), QStringLiteral("First"));
        const QString later = m_server.address(QStringLiteral("/later"));
        QCOMPARE(addressEdit()->text(), later);
        QCOMPARE(m_form->tabs().tabAddress(m_form->tabs().activeTag()), later);
    }

    void statusShowsHoveredLink() {
        // The link fills a 300 by 100 box at the top left of the page, so (50, 50) lies on it and
        // (500, 300) lies off it.
        m_server.page("/links", QStringLiteral("Links"),
                      QStringLiteral("<a href=\"/target\" style=\"position:absolute;left:0;top:0;"
                                     "width:300px;height:100px;display:block\">link</a>"));
        QVERIFY(open(QStringLiteral("/links")));
        auto *panel = m_form->findChild<QLabel *>(QStringLiteral("StatusBarPanel0"));
        TChromium *browser = m_form->activeBrowser();
        // The wait is done at a point off the link, before any move is sent. Moves go to
        // focusProxy, the widget that receives the web view's input.
        QVERIFY(PageTools::waitForMouseInput(browser, QPoint(500, 300)));
        QTest::mouseMove(browser->focusProxy(), QPoint(50, 50));
        QTRY_COMPARE(panel->text(), m_server.address(QStringLiteral("/target")));
        QTest::mouseMove(browser->focusProxy(), QPoint(500, 300));
        // Leaving the link empties the panel again.
        QTRY_COMPARE(panel->text(), QString());
    }

    // A link with a new-window target, clicked: one new active tab on the target.
    void popupLinkOpensTab() {
        m_server.page(
            "/opener", QStringLiteral("Opener"),
            QStringLiteral("<a href=\"/popped\" target=\"_blank\" style=\"position:absolute;"
                           "left:0;top:0;width:300px;height:100px;display:block\">open</a>"));
        m_server.page("/popped", QStringLiteral("Popped"));
        QVERIFY(open(QStringLiteral("/opener")));
        // These counts are taken before the click: the pop-up must add exactly one tab and no
        // top-level window.
        const int tabsBefore = tabs()->count();
        const int windowsBefore = QApplication::topLevelWidgets().size();

        TChromium *opener = m_form->activeBrowser();
        QVERIFY(PageTools::waitForMouseInput(opener, QPoint(50, 50)));
        QTest::mouseClick(opener->focusProxy(), Qt::LeftButton, {}, QPoint(50, 50));
        QTRY_COMPARE(tabs()->count(), tabsBefore + 1);
        QCOMPARE(tabs()->currentIndex(), tabs()->count() - 1);
        // It is read only after the count has risen, so this is the new tab's browser.
        TChromium *popped = m_form->activeBrowser();
        QTRY_COMPARE(popped->url(), m_server.url(QStringLiteral("/popped")));
        QTRY_VERIFY(popped->isVisible());
        QTRY_COMPARE(activeCaption(), QStringLiteral("Popped"));
        QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
        // Exactly one request reaches the target address.
        QCOMPARE(m_server.hits("/popped"), 1);
    }
};

SV_TEST_MAIN(TestPageEvents)
#include "tst_pageevents.moc"
