/*
 * Checks the icon on each tab: the site's icon when the page gives one, the plain page icon
 * otherwise, and a changing image while a page loads. Icons are compared as 16 by 16 ARGB32
 * images. They are matched either whole against Icons::tabPage() or by their centre pixel against
 * pure red. initTestCase registers the server routes once, and each test starts its own form. The
 * /slow response is held by the server until releaseHeld, which keeps a tab loading for as long as
 * the test needs.
 */
#include "browser/pagecontrol.h"
#include "browser/tchromium.h"
#include "httpserver.h"
#include "mainformfixture.h"
#include "pagetools.h"
#include "testmain.h"
#include "ui/icons.h"

#include <QBuffer>
#include <QImage>
#include <QTabBar>
#include <QTest>

namespace {

QImage imageOf(const QIcon &icon) {
    // Rendering both sides to one size and format lets QImage's == compare them pixel by pixel.
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage tabImage(TMainForm &f, int index) {
    return imageOf(
        f.findChild<TPageControl *>(QStringLiteral("pgctabs"))->tabBar()->tabIcon(index));
}

bool showsPlainPage(TMainForm &f, int index) {
    return tabImage(f, index) == imageOf(Icons::tabPage());
}

bool showsRed(TMainForm &f, int index) {
    // Only pixel (8, 8), the centre of the 16 by 16 image, is sampled.
    return tabImage(f, index).pixelColor(8, 8) == QColor(Qt::red);
}

} // namespace

class TestTabIndicator : public QObject {
    Q_OBJECT
    TestHttpServer m_server;

private slots:
    void initTestCase() {
        // The site icon is a pure red PNG built in memory, so showsRed can recognise it.
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        red.save(&png, "PNG");
        TestHttpServer::Response icon;
        icon.contentType = "image/png";
        icon.body = png.data();
        m_server.route("/red.png", icon);
        m_server.html("/icon", "<html><head><title>Icon</title>"
                               "<link rel=\"icon\" href=\"/red.png\"></head><body></body></html>");
        m_server.page("/plain", QStringLiteral("Без иконки"));
        TestHttpServer::Response slow;
        slow.hold = true;
        slow.body = "<html><head><title>Slow</title></head><body>" + QByteArray(4000, 'x') +
                    "</body></html>";
        m_server.route("/slow", slow);
    }

    void siteIconOnItsTab() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        QVERIFY(showsPlainPage(f, 0));
        f.openInActiveTab(m_server.address(QStringLiteral("/icon")));
        QTRY_VERIFY_WITH_TIMEOUT(showsRed(f, 0), 10000);
        // A page without an icon of its own gives the plain page back.
        f.openInActiveTab(m_server.address(QStringLiteral("/plain")));
        QTRY_VERIFY_WITH_TIMEOUT(showsPlainPage(f, 0), 10000);
    }

    void turningWhileLoadingOnItsOwnTab() {
        MainFormFixture fx;
        TMainForm &f = fx.start();
        f.openInActiveTab(m_server.address(QStringLiteral("/slow")));
        QTRY_COMPARE(m_server.hits("/slow"), 1);
        // While the page loads, the tab shows something other than the plain page icon.
        QTRY_VERIFY(!showsPlainPage(f, 0));
        // Another tab becomes active: the loading one keeps turning.
        f.newTab();
        QVERIFY(showsPlainPage(f, 1));
        const QImage first = tabImage(f, 0);
        // The loading tab, now inactive, keeps changing its image while the new active tab stays
        // plain.
        QTRY_VERIFY(tabImage(f, 0) != first);
        QVERIFY(showsPlainPage(f, 1));

        // Sheet1 is the first tab's browser. waitForLoad is attached before the held response is
        // released.
        TChromium *loading = f.findChild<TChromium *>(QStringLiteral("Sheet1"));
        QVERIFY(PageTools::waitForLoad(loading, [&] { m_server.releaseHeld(); }));
        QTRY_VERIFY(showsPlainPage(f, 0));
        const QImage settled = tabImage(f, 0);
        // 300 ms later the image is unchanged, so the animation stopped with the load.
        QTest::qWait(300);
        QCOMPARE(tabImage(f, 0), settled);
    }
};

SV_TEST_MAIN(TestTabIndicator)
#include "tst_tabindicator.moc"
